#pragma once

namespace terminal {

// What the signal handlers leave for the main flow.
enum SignalEvent : unsigned {
  kWindowResized = 1,
  kResumed = 2,       // back from Ctrl+Z: raw mode is on again, the screen needs a redraw
  kEndRequested = 4,  // SIGINT, SIGTERM or SIGHUP: the run is to end at its next wait
};

// The signal handling of a run, for as long as it lives:
// - SIGINT, SIGTERM and SIGHUP (Ctrl+C, a kill, the terminal closed) are
//   noted as a request to end (kEndRequested): the run ends at its next wait
//   through its normal end, which looks after the teacher's record, and the
//   program then ends as the signal would have (end_as_requested); a
//   second one ends the process at once, as the first would have;
// - every other signal whose default ends the process (the crashes,
//   SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE, the real-time ones...) restores the
//   terminal, then ends the process as it would have;
// - a signal ignored at start stays ignored;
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

// The signal that asked the last run to end, or 0.
[[nodiscard]] int end_request() noexcept;

// Once the run's end is looked after: ends the process as the signal that
// asked for the end would have (the shell sees it killed by that signal);
// returns when there was none.
void end_as_requested() noexcept;

}  // namespace terminal
