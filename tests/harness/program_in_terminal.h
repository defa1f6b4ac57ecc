#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "harness/pseudo_terminal.h"
#include "harness/terminal_model.h"
#include "harness/virtual_terminal.h"

namespace terminal_test {

using SteadyClock = std::chrono::steady_clock;

// How a program ended: its wait status, when it was reaped and what it used.
struct ProgramEnd {
  int wait_status = 0;
  SteadyClock::time_point at;
  rusage usage{};

  // The status a shell shows: the exit status, or 128 + the signal.
  [[nodiscard]] int shell_status() const;
};

// The terminal a program is started in: how it answers, its TERM, its locale.
struct TerminalSetting {
  TerminalModel model;
  std::string term = "xterm-256color";
  std::string locale = "C.UTF-8";
};

// A program started in a pseudo-terminal of its own, as from a shell, by
// default with TERM=xterm-256color in a UTF-8 locale: the caller reads its
// screen through a terminal emulator (which answers the program's queries as
// the setting's model does) and types as a user. Tests wait for what a pupil
// would see; benchmarks also take the moments at which it happened.
class ProgramInTerminal {
 public:
  explicit ProgramInTerminal(const std::string& path, int columns = 80, int rows = 25,
                             const TerminalSetting& setting = {});
  // The same with arguments after the program's name.
  explicit ProgramInTerminal(const std::vector<std::string>& command, int columns = 80,
                             int rows = 25, const TerminalSetting& setting = {});
  ~ProgramInTerminal();
  ProgramInTerminal(const ProgramInTerminal&) = delete;
  ProgramInTerminal& operator=(const ProgramInTerminal&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }
  [[nodiscard]] const VirtualTerminal& screen() const { return screen_; }
  [[nodiscard]] termios settings() const { return pty_.slave_settings(); }
  [[nodiscard]] const termios& settings_at_start() const { return settings_at_start_; }

  // Just before the fork, and the moment the exec was seen to succeed: the
  // program started between the two. Then its first output, if any yet.
  [[nodiscard]] SteadyClock::time_point spawn_time() const { return spawn_time_; }
  [[nodiscard]] SteadyClock::time_point exec_time() const { return exec_time_; }
  [[nodiscard]] std::optional<SteadyClock::time_point> first_output() const {
    return first_output_;
  }
  [[nodiscard]] std::size_t bytes_read() const { return bytes_read_; }

  void type(std::string_view bytes) const { pty_.type(bytes); }
  void resize(int columns, int rows);

  // Reads the program's output until `done` holds for the screen; the moment
  // of the read after which it first held, or nothing after `timeout`.
  std::optional<SteadyClock::time_point> wait_until(
      const std::function<bool(const VirtualTerminal&)>& done, std::chrono::milliseconds timeout);
  // Until the screen shows `utf8` somewhere, or no longer does.
  bool wait_for(std::string_view utf8, std::chrono::milliseconds timeout);
  bool wait_until_gone(std::string_view utf8, std::chrono::milliseconds timeout);

  // Until the terminal no longer echoes: the program reads keys itself.
  // Under wine the echo stays on until the program first waits for a key,
  // and keys typed before are lost.
  bool wait_for_key_reading(std::chrono::milliseconds timeout);

  // Reads whatever comes for `duration`; the bytes read.
  std::size_t drain_for(std::chrono::milliseconds duration);

  // Waits for the end, reading on meanwhile; nothing when the program still
  // runs after `timeout` (the destructor then kills it).
  std::optional<ProgramEnd> wait_for_end(std::chrono::milliseconds timeout);

 private:
  // One wait for output or the end; false once `deadline` passed.
  bool pump(SteadyClock::time_point deadline);
  void read_available();
  void reap();

  PseudoTerminal pty_;
  ModelAnswers answers_;
  VirtualTerminal screen_;
  termios settings_at_start_;
  pid_t pid_ = -1;
  int pidfd_ = -1;
  SteadyClock::time_point spawn_time_;
  SteadyClock::time_point exec_time_;
  std::optional<SteadyClock::time_point> first_output_;
  std::optional<ProgramEnd> end_;
  std::size_t bytes_read_ = 0;
};

}  // namespace terminal_test
