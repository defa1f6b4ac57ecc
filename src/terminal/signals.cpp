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

constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                       SIGBUS, SIGFPE,  SIGILL, SIGABRT};
constexpr std::array kNotedSignals = {SIGTSTP, SIGCONT, SIGWINCH};

std::atomic<bool> g_installed{false};
std::atomic<unsigned> g_events{0};
int g_wake_pipe[2] = {-1, -1};
std::array<struct sigaction, kEndingSignals.size()> g_previous_ending{};
std::array<struct sigaction, kNotedSignals.size()> g_previous_noted{};

void note(unsigned event) noexcept {
  g_events.fetch_or(event);
  const char byte = 1;
  // A full pipe already wakes the poll; the byte may be lost.
  [[maybe_unused]] const ssize_t n = write(g_wake_pipe[1], &byte, 1);
}

void install(int signal, void (*handler)(int), int flags, struct sigaction* previous) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  sigaction(signal, &action, previous);
}

// The disposition is back to the default on entry (SA_RESETHAND); the raised
// signal is delivered when the handler returns, and a crash happens again.
void on_ending_signal(int signal) {
  const int saved_errno = errno;
  restore_terminal();
  raise(signal);
  errno = saved_errno;
}

void on_stop(int signal) {
  const int saved_errno = errno;
  restore_terminal();
  install(signal, SIG_DFL, 0, nullptr);
  raise(signal);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stops here until SIGCONT
  install(signal, on_stop, SA_RESTART, nullptr);
  // An orphaned process group is never stopped: the run goes on, raw again.
  reenter_raw_mode();
  note(kResumed);
  errno = saved_errno;
}

void on_continue(int) {
  const int saved_errno = errno;
  reenter_raw_mode();
  note(kResumed);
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

}  // namespace

SignalHandlers::SignalHandlers() : active_(!g_installed.exchange(true)) {
  if (!active_) return;
  make_wake_pipe();
  g_events.store(0);
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    install(kEndingSignals[i], on_ending_signal, SA_RESETHAND, &g_previous_ending[i]);
  }
  install(SIGTSTP, on_stop, SA_RESTART, &g_previous_noted[0]);
  install(SIGCONT, on_continue, SA_RESTART, &g_previous_noted[1]);
  install(SIGWINCH, on_window_change, SA_RESTART, &g_previous_noted[2]);
}

SignalHandlers::~SignalHandlers() {
  if (!active_) return;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaction(kEndingSignals[i], &g_previous_ending[i], nullptr);
  }
  for (std::size_t i = 0; i < kNotedSignals.size(); ++i) {
    sigaction(kNotedSignals[i], &g_previous_noted[i], nullptr);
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

}  // namespace terminal
