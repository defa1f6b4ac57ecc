#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cstddef>
#include <string_view>

namespace terminal {

// The terminal's settings as found and the routines that put them back.
// Process-wide, because the signal handlers must reach them.

// Saves the settings of the input and output terminals and enters raw mode:
// no echo, no line editing, no CR/NL translation, no XON/XOFF; Ctrl+C and
// Ctrl+Z keep their signals. False when `in_fd` is not a terminal.
bool enter_raw_mode(int in_fd, int out_fd) noexcept;

// Raw mode again after a suspend, from the settings saved on entry; true
// when it is on. Not once the run is ending, and not while another process
// group owns the terminal (a continue in the background: changing the
// settings there would stop the process again before it could handle a
// signal); the next continue in the foreground tries again.
// Async-signal-safe.
bool reenter_raw_mode() noexcept;

// After a continue in the background (`bg`, or `kill -CONT` from outside)
// the lesson cannot go on: stops the process group, as a read from the
// terminal there would, so that the shell reports it stopped and its `fg`
// continues it, which redraws. Nothing comes of it in the foreground, once
// the run is ending, or in an orphaned process group, which never stops.
void stop_while_in_background() noexcept;

// Colours reset, cursor visible at the start of the line below the 80 x 25
// screen, settings exactly as saved; for the signal handlers, so it never
// blocks: when a terminal that reads nothing (output suspended, a stalled
// link) has no room for it, the output queued for it is discarded so that
// it gets the restore whole once it reads again; the settings change at once. Async-signal-safe;
// does nothing when raw mode is not on, so calling it twice is harmless.
void restore_terminal() noexcept;

// From now on nothing enters raw mode again: the run is ending.
// Async-signal-safe.
void mark_ending() noexcept;
[[nodiscard]] bool run_is_ending() noexcept;

// Raw mode was entered and is off for now (stopped, continued in the
// background, or ending): nothing should be drawn.
bool raw_mode_suspended() noexcept;

// The run is over: marks it ending and restores, with suspend and continue
// held back meanwhile, waiting for the output to go out.
void leave_raw_mode() noexcept;

// How a write to the terminal ended.
enum class Written {
  kAll,
  kCut,   // raw mode is off, or was off since the write began (a suspend, even
          // one continued already): the rest is not written, the resume redraws
  kGone,  // the terminal is gone
};

// The system call that writes; a test puts its own in.
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t count);

// Writes `bytes` to `fd`. Should the run end or stop meanwhile, the restore
// breaks off (CAN) exactly the escape sequence or string that the bytes
// written so far leave open, and sends no CAN otherwise, which some
// terminals draw as a glyph: while raw mode is on, the bytes go through a
// non-blocking description of the output terminal of its own, each write
// with the signals held until its bytes are counted, and waiting for room
// happens between the writes, where a signal may come. Where the terminal
// cannot be opened again, a signal during a write counts the sequence as
// open.
Written write_to_terminal(int fd, std::string_view bytes, WriteCall call = ::write) noexcept;

// A write to the terminal is going on, and may hang there (output
// suspended, a stalled link). Async-signal-safe.
[[nodiscard]] bool output_under_way() noexcept;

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
