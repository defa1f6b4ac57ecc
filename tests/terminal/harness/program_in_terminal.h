#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "harness/pseudo_terminal.h"
#include "harness/virtual_terminal.h"

namespace terminal_test {

// A program started in a pseudo-terminal of its own, as from a shell: the
// test reads its screen through a terminal emulator and types as a user.
class ProgramInTerminal {
 public:
  ProgramInTerminal(const char* path, int columns, int rows);
  // The same with arguments after the program's name.
  ProgramInTerminal(const std::vector<std::string>& command, int columns, int rows);
  ~ProgramInTerminal();
  ProgramInTerminal(const ProgramInTerminal&) = delete;
  ProgramInTerminal& operator=(const ProgramInTerminal&) = delete;

  // Reads the program's output until the screen shows `utf8`, or no longer
  // does; false after `timeout_ms`.
  bool wait_for(std::string_view utf8, int timeout_ms);
  bool wait_until_gone(std::string_view utf8, int timeout_ms);
  void type(std::string_view bytes) const { pty_.type(bytes); }
  void resize(int columns, int rows);

  // Waits for the end, reading on meanwhile; the raw wait status, or -1 when
  // the program was still running after `timeout_ms` (it is then killed).
  int wait_for_end(int timeout_ms);

  [[nodiscard]] const VirtualTerminal& screen() const { return screen_; }
  [[nodiscard]] termios settings() const { return pty_.slave_settings(); }
  [[nodiscard]] const termios& settings_at_start() const { return settings_at_start_; }

 private:
  void read_some(int timeout_ms);
  bool wait_until_shown(std::string_view utf8, bool shown, int timeout_ms);

  PseudoTerminal pty_;
  VirtualTerminal screen_;
  termios settings_at_start_;
  pid_t pid_ = -1;
};

}  // namespace terminal_test
