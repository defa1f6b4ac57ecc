/*
 * Starts a program on the slave side of a pseudo-terminal and lets a test watch it through a
 * VirtualTerminal fed from the master. The constructor forks; the child becomes a session leader,
 * takes the slave as controlling terminal and standard streams, and then execs the command. The
 * wait methods read the master in short, deadline-bounded steps until a screen condition holds or
 * the child exits. The destructor kills a child that is still running.
 */
#include "harness/program_in_terminal.h"

#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace terminal_test {
namespace {

using Clock = std::chrono::steady_clock;

int remaining_ms(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  // Clamped at 0, so a deadline that has passed gives a zero-wait read instead of a negative
  // timeout.
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

ProgramInTerminal::ProgramInTerminal(const char* path, int columns, int rows)
    : ProgramInTerminal(std::vector<std::string>{path}, columns, rows) {}

ProgramInTerminal::ProgramInTerminal(const std::vector<std::string>& command, int columns, int rows)
    : pty_(columns, rows), screen_(columns, rows), settings_at_start_(pty_.slave_settings()) {
  // argv is built before the fork so the child only has to pass it on; execv needs the trailing
  // nullptr.
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // setsid leaves the child with no controlling terminal, which TIOCSCTTY requires before it can
    // make the slave that terminal; this is what lets the resize below reach the program.
    setsid();
    ioctl(pty_.slave(), TIOCSCTTY, 0);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(pty_.slave(), fd);
    close(pty_.master());
    // A fixed TERM and locale, with COLORTERM removed, keep the program's output independent of
    // the environment the tests run in.
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("COLORTERM");
    execv(argv[0], argv.data());
    // Reached only if execv fails; _exit skips the atexit handlers and stream buffers the child
    // copied from the parent.
    _exit(127);
  }
}

ProgramInTerminal::~ProgramInTerminal() {
  // WNOHANG returning 0 means the child is still running; a reaped child has pid_ -1 and is left
  // alone.
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void ProgramInTerminal::read_some(int timeout_ms) {
  screen_.feed(pty_.read(timeout_ms));
}

bool ProgramInTerminal::wait_for(std::string_view utf8, int timeout_ms) {
  return wait_until_shown(utf8, true, timeout_ms);
}

bool ProgramInTerminal::wait_until_gone(std::string_view utf8, int timeout_ms) {
  return wait_until_shown(utf8, false, timeout_ms);
}

bool ProgramInTerminal::wait_until_shown(std::string_view utf8, bool shown, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (screen_.shows(utf8) != shown) {
    if (Clock::now() >= deadline) return false;
    // Reads at most 100 ms at a time, so the screen is checked again at least that often.
    read_some(std::min(remaining_ms(deadline), 100));
  }
  return true;
}

void ProgramInTerminal::resize(int columns, int rows) {
  // The emulator takes the new size before the kernel signals the program, so output drawn for the
  // new size lands on a screen that already has it.
  screen_.resize(columns, rows);
  pty_.resize(columns, rows);  // the kernel sends SIGWINCH
}

int ProgramInTerminal::wait_for_end(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      // Marks the child as reaped so the destructor does not wait on it again.
      pid_ = -1;
      // A final zero-wait read picks up output already queued in the master.
      read_some(0);
      return status;
    }
    // On timeout the child keeps running until the destructor kills it.
    if (Clock::now() >= deadline) return -1;
    read_some(20);
  }
}

}  // namespace terminal_test
