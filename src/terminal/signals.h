#pragma once

namespace terminal {

// What the signal handlers leave for the main flow.
enum SignalEvent : unsigned {
  kWindowResized = 1,
  kResumed = 2,  // back from Ctrl+Z: raw mode is on again, the screen needs a redraw
};

// The signal handling of a run, for as long as it lives:
// - every signal whose default ends the process (SIGINT, SIGTERM, SIGHUP, the
//   crashes, SIGUSR1, SIGALRM, SIGPIPE, the real-time ones...) restores the
//   terminal, then ends the process as it would have; one ignored at start
//   stays ignored;
// - SIGTSTP restores the terminal and stops, unless a continue came since
//   (a wrapper's shell may `fg` before the restore is done); SIGCONT enters raw mode again when the
//   process is in the terminal's foreground, and not once the run is
//   ending (in the background the platform stops the run again at its next
//   wait); neither restarts the call it interrupts;
// - SIGWINCH is noted.
// Noted events make `wake_fd()` readable, so a poll on it ends.
// Handlers are process-wide: while one instance lives, a second installs
// nothing and notes nothing.
class SignalHandlers {
 public:
  SignalHandlers();
  ~SignalHandlers();
  SignalHandlers(const SignalHandlers&) = delete;
  SignalHandlers& operator=(const SignalHandlers&) = delete;

  [[nodiscard]] bool active() const { return active_; }

  // Readable while an event is noted; -1 when this instance is not active.
  [[nodiscard]] int wake_fd() const noexcept;

  // The events noted since the last call, a mask of SignalEvent.
  unsigned take_events() noexcept;

  // Empties the wake fd once a poll found it readable.
  void drain_wake() noexcept;

 private:
  bool active_;
};

}  // namespace terminal
