#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "harness/terminal_screen.h"

namespace bench {

using SteadyClock = std::chrono::steady_clock;

struct ExitInfo {
  int status = -1;  // exit status, or 128 + signal
  SteadyClock::time_point at;
  rusage usage{};
};

// A program running in a pseudo-terminal of 80 x 25 cells whose output is
// interpreted by an emulated terminal, so that waits can be phrased as
// "until this text shows" rather than as escape sequences.
class PtySession {
 public:
  explicit PtySession(const std::string& program);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }
  // Just before the fork, and the moment the harness saw the exec succeed
  // (the close-on-exec pipe closed): the start lies between the two.
  [[nodiscard]] SteadyClock::time_point spawn_time() const { return spawn_time_; }
  [[nodiscard]] SteadyClock::time_point exec_time() const { return exec_time_; }
  [[nodiscard]] std::optional<SteadyClock::time_point> first_output() const {
    return first_output_;
  }
  [[nodiscard]] std::size_t bytes_read() const { return bytes_read_; }
  [[nodiscard]] const TerminalScreen& screen() const { return screen_; }

  void send(std::string_view bytes);

  // Reads output until `done` holds for the screen; returns the moment of
  // the read after which it first held, or nothing on timeout or exit.
  std::optional<SteadyClock::time_point> wait_until(
      const std::function<bool(const TerminalScreen&)>& done, std::chrono::milliseconds timeout);
  std::optional<SteadyClock::time_point> wait_for_text(std::string_view utf8,
                                                       std::chrono::milliseconds timeout);

  // Reads output for `duration` whatever comes; returns the bytes read.
  std::size_t drain_for(std::chrono::milliseconds duration);

  // Drains output until the program ends; reaps it with its resource usage.
  std::optional<ExitInfo> wait_exit(std::chrono::milliseconds timeout);

 private:
  // One poll of the pty and the process; false once the timeout passed.
  bool pump(SteadyClock::time_point deadline);
  void read_available();
  void reap();

  pid_t pid_ = -1;
  int master_ = -1;
  int pidfd_ = -1;
  bool master_open_ = true;
  SteadyClock::time_point spawn_time_;
  SteadyClock::time_point exec_time_;
  std::optional<SteadyClock::time_point> first_output_;
  std::optional<ExitInfo> exit_;
  std::size_t bytes_read_ = 0;
  TerminalScreen screen_;
};

}  // namespace bench
