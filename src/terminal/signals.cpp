#include "terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

#include "terminal/raw_mode.h"

namespace terminal {
namespace {

// The requests to end the run: Ctrl+C, the system's or a user's kill, the
// terminal closed. The run ends through its normal end, so what it still
// holds (the teacher's record) is looked after.
constexpr std::array kEndRequests = {SIGINT, SIGTERM, SIGHUP};

// Every other signal whose default action ends the process, but SIGKILL;
// the real-time signals join them at run time.
constexpr std::array kEndingSignals = {
    SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,  SIGFPE,    SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef __linux__
    SIGSTKFLT, SIGIO,   SIGPWR,  // elsewhere SIGIO is ignored by default
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

std::atomic<bool> g_installed{false};
std::atomic<int> g_end_request{0};  // the signal that asked the run to end
std::atomic<unsigned> g_events{0};
// How often the process was continued: a stop handler that finds it grown
// was continued while it restored the terminal.
std::atomic<unsigned> g_continues{0};
int g_wake_pipe[2] = {-1, -1};
struct sigaction g_previous[NSIG];
bool g_taken_over[NSIG] = {};

void note(unsigned event) noexcept {
  g_events.fetch_or(event);
  const char byte = 1;
  // A full pipe already wakes the poll; the byte may be lost.
  [[maybe_unused]] const ssize_t n = write(g_wake_pipe[1], &byte, 1);
}

// `flags` unsigned: SA_RESETHAND is bit 31, beyond a plain int literal.
void install(int signal, void (*handler)(int), unsigned flags, const sigset_t& mask) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  action.sa_flags = static_cast<int>(flags);
  sigaction(signal, &action, nullptr);
}

sigset_t nothing_held() {
  sigset_t set;
  sigemptyset(&set);
  return set;
}

// The run ends: nothing may enter raw mode again, the terminal is restored
// without waiting on it (output may be suspended), and the signal is raised
// again. The disposition is back to the default on entry (SA_RESETHAND) and
// every signal is held, so the raised one is delivered with its default
// action when the handler returns, and a crash happens again: the exit
// status tells the truth.
void on_ending_signal(int signal) {
  const int saved_errno = errno;
  mark_ending();
  restore_terminal();
  raise(signal);
  errno = saved_errno;
}

// The first request restores the terminal at once, as a shell that takes
// the terminal back expects, and is noted: the run ends at its next wait
// (or, when it is ending already, the program once its end is looked
// after). A second one, or one that comes while the program writes to the
// terminal (which may never take the rest: output suspended, a stalled
// link), ends the process at once, as the first would have without this
// handler.
void on_end_request(int signal) {
  const int saved_errno = errno;
  int none = 0;
  const bool first = g_end_request.compare_exchange_strong(none, signal);
  mark_ending();
  restore_terminal();
  if (!first || output_under_way()) {
    install(signal, SIG_DFL, 0, nothing_held());
    raise(signal);  // held until the handler returns, then the default action
  } else {
    note(kEndRequested);
  }
  errno = saved_errno;
}

// Suspend and continue interrupt the call they arrive in rather than
// restarting it: a write cut by Ctrl+Z must not go on into the shell's
// screen after `bg`, and a read stopped in the background must not wait for
// a key after `fg`.
constexpr unsigned kInterrupt = 0;

void unblock(int signal) noexcept {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

// Held while the stop handler starts, so that it sees a continue that came
// after the suspend but before it ran.
sigset_t continue_held() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGCONT);
  return set;
}

bool continue_pending() noexcept {
  sigset_t pending;
  return sigpending(&pending) == 0 && sigismember(&pending, SIGCONT) == 1;
}

// The stop is the suspend's own signal raised again at once, pending while
// this handler holds it: a continue from then on cancels it, as it cancels
// any stop signal not yet taken, and one before it is counted. So a `fg` or
// `bg` that comes while the terminal is being restored (a wrapper's shell
// takes the terminal back without waiting for this process: the restore
// stops on SIGTTOU) ends the suspend, and the lesson is never stopped again
// after it with nobody left to continue it.
void on_stop(int signal) {
  const int saved_errno = errno;
  // An ending run ends rather than stopping; a continue already waiting
  // means the suspend is over before it began.
  if (!run_is_ending() && !continue_pending()) {
    const unsigned continues = g_continues.load();
    unblock(SIGCONT);
    raise(signal);
    restore_terminal();
    // Ignoring a pending signal drops it: continued meanwhile, no stop.
    install(signal, g_continues.load() == continues ? SIG_DFL : SIG_IGN, 0, nothing_held());
    unblock(signal);  // stops here until SIGCONT
    install(signal, on_stop, kInterrupt, continue_held());
    // An orphaned process group is never stopped: the run goes on at once.
    if (reenter_raw_mode()) note(kResumed);
  }
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  g_continues.fetch_add(1);
  if (reenter_raw_mode()) note(kResumed);
  errno = saved_errno;
}

void on_window_change(int) {
  const int saved_errno = errno;
  note(kWindowResized);
  errno = saved_errno;
}

void make_wake_pipe() {
  if (pipe(g_wake_pipe) != 0) {
    g_wake_pipe[0] = g_wake_pipe[1] = -1;
    return;
  }
  for (const int fd : g_wake_pipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

// Takes `signal` over, unless it was ignored when the run began (nohup, a
// shell's trap ''): ignored it stays.
void take_over(int signal, void (*handler)(int), unsigned flags, const sigset_t& mask) {
  struct sigaction previous {};
  if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  g_previous[signal] = previous;
  g_taken_over[signal] = true;
  install(signal, handler, flags, mask);
}

}  // namespace

SignalHandlers::SignalHandlers() : active_(!g_installed.exchange(true)) {
  if (!active_) return;
  make_wake_pipe();
  g_events.store(0);
  sigset_t all;
  sigfillset(&all);
  g_end_request.store(0);
  for (const int signal : kEndRequests) take_over(signal, on_end_request, 0, all);
  for (const int signal : kEndingSignals) {
    take_over(signal, on_ending_signal, SA_RESETHAND, all);
  }
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    take_over(signal, on_ending_signal, SA_RESETHAND, all);
  }
#endif
  take_over(SIGTSTP, on_stop, kInterrupt, continue_held());
  take_over(SIGCONT, on_continue, kInterrupt, nothing_held());
  take_over(SIGWINCH, on_window_change, SA_RESTART, nothing_held());
}

SignalHandlers::~SignalHandlers() {
  if (!active_) return;
  for (int signal = 1; signal < NSIG; ++signal) {
    if (g_taken_over[signal]) sigaction(signal, &g_previous[signal], nullptr);
    g_taken_over[signal] = false;
  }
  for (int& fd : g_wake_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  g_installed.store(false);
}

int SignalHandlers::wake_fd() const noexcept {
  return active_ ? g_wake_pipe[0] : -1;
}

unsigned SignalHandlers::take_events() noexcept {
  return active_ ? g_events.exchange(0) : 0;
}

void SignalHandlers::drain_wake() noexcept {
  char buffer[64];
  while (active_ && g_wake_pipe[0] >= 0 && read(g_wake_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

int end_request() noexcept {
  return g_end_request.load();
}

void end_as_requested() noexcept {
  const int signal = g_end_request.load();
  if (signal == 0) return;
  std::signal(signal, SIG_DFL);
  raise(signal);
}

}  // namespace terminal
