#pragma once

namespace terminal {

// The terminal's settings as found and the one routine that puts them back.
// Process-wide, because the signal handlers must reach them.

// Saves the settings of the input and output terminals and enters raw mode:
// no echo, no line editing, no CR/NL translation, no XON/XOFF; Ctrl+C and
// Ctrl+Z keep their signals. False when `in_fd` is not a terminal.
bool enter_raw_mode(int in_fd, int out_fd) noexcept;

// Raw mode again after a suspend, from the settings saved on entry.
void reenter_raw_mode() noexcept;

// Colours reset, cursor visible at the start of the line below the 80 x 25
// screen, settings exactly as saved. Async-signal-safe; does nothing when
// raw mode is not on, so calling it twice is harmless.
void restore_terminal() noexcept;

// Restores and forgets the saved settings: the run is over.
void leave_raw_mode() noexcept;

// Raw mode for as long as it lives.
class RawMode {
 public:
  RawMode(int in_fd, int out_fd) : active_(enter_raw_mode(in_fd, out_fd)) {}
  ~RawMode() {
    if (active_) leave_raw_mode();
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  [[nodiscard]] bool active() const { return active_; }

 private:
  bool active_;
};

}  // namespace terminal
