#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace terminal_test {

// A pseudo-terminal pair: the test types into and reads from the master as
// a terminal emulator would; the slave is the program's terminal.
class PseudoTerminal {
 public:
  PseudoTerminal(int columns, int rows);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  [[nodiscard]] int master() const { return master_; }
  [[nodiscard]] int slave() const { return slave_; }
  [[nodiscard]] termios slave_settings() const;

  void type(std::string_view bytes) const;
  // Sets the size; the kernel tells the slave's foreground process group.
  void resize(int columns, int rows) const;
  // What the program wrote, waiting at most `timeout_ms` for the first byte
  // and then taking whatever follows without a pause.
  [[nodiscard]] std::string read(int timeout_ms) const;
  void close_master();

 private:
  int master_ = -1;
  int slave_ = -1;
};

// Whether two terminal settings agree in every mode and control character.
bool same_settings(const termios& a, const termios& b);

}  // namespace terminal_test
