/*
 * Runs a program on a pseudo-terminal and watches it through one poll loop. The constructor forks
 * with forkpty, learns from a close-on-exec pipe whether exec succeeded, and opens a pidfd for the
 * child. pump polls the master for output, fed into the TerminalScreen, and the pidfd for exit,
 * reaped with wait4; wait_until, drain_for and wait_exit each loop on pump until a deadline.
 */
#include "harness/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace bench {
namespace {

constexpr unsigned short kRows = 25;
constexpr unsigned short kColumns = 80;

// Runs only in the forked child; if execl returns, its errno is written to the pipe and _exit ends
// the child without running the parent's atexit handlers.
[[noreturn]] void exec_child(const std::string& program, int report_fd) {
  setenv("TERM", "xterm-256color", 1);
  setenv("LANG", "C.UTF-8", 1);
  execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
  const int error = errno;
  (void)!write(report_fd, &error, sizeof error);
  _exit(127);
}

// Blocks until the child's exec closed the pipe; throws when exec failed.
void await_exec(int read_fd) {
  int error = 0;
  ssize_t n;
  do {
    n = read(read_fd, &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  close(read_fd);
  // read gives 0 when exec succeeded, because exec closed the child's close-on-exec write end; a
  // positive count means the child wrote its errno.
  if (n > 0) throw std::runtime_error("cannot start the program: errno " + std::to_string(error));
}

int remaining_ms(SteadyClock::time_point deadline) {
  // Rounds up, so a deadline 0.3 ms away polls for 1 ms rather than 0, which would spin; a passed
  // deadline gives 0.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

}  // namespace

// Replies from the emulated terminal are written back to the program through send, which uses
// master_ once forkpty has set it.
PtySession::PtySession(const std::string& program)
    : screen_([this](std::string_view reply) { send(reply); }) {
  std::array<int, 2> exec_pipe{};
  if (pipe2(exec_pipe.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
  winsize size{kRows, kColumns, 0, 0};
  spawn_time_ = SteadyClock::now();
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    close(exec_pipe[0]);
    // exec_child never returns, so only the parent reaches the lines below.
    exec_child(program, exec_pipe[1]);
  }
  close(exec_pipe[1]);
  await_exec(exec_pipe[0]);
  exec_time_ = SteadyClock::now();
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidfd_ < 0) throw std::runtime_error("pidfd_open failed");
}

PtySession::~PtySession() {
  if (!exit_) {
    kill(pid_, SIGTERM);
    // If SIGTERM does not end it within 2 s, SIGKILL follows and wait4 reaps it so no zombie
    // remains.
    if (!wait_exit(std::chrono::milliseconds(2000))) {
      kill(pid_, SIGKILL);
      reap();
    }
  }
  close(pidfd_);
  close(master_);
}

void PtySession::send(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the program is gone
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PtySession::read_available() {
  std::array<char, 65536> buffer{};
  const ssize_t n = read(master_, buffer.data(), buffer.size());
  if (n > 0) {
    if (!first_output_) first_output_ = SteadyClock::now();
    bytes_read_ += static_cast<std::size_t>(n);
    screen_.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
  } else if (n == 0 || errno != EINTR) {
    master_open_ = false;  // EIO: every slave descriptor is closed
  }
}

void PtySession::reap() {
  ExitInfo info;
  int status = 0;
  while (wait4(pid_, &status, 0, &info.usage) < 0 && errno == EINTR) {
  }
  info.at = SteadyClock::now();
  // A program ended by signal 15 reports 143, as a shell would.
  info.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  exit_ = info;
}

bool PtySession::pump(SteadyClock::time_point deadline) {
  std::array<pollfd, 2> fds{};
  nfds_t count = 0;
  if (master_open_) fds[count++] = pollfd{master_, POLLIN, 0};
  // The pidfd's slot is 1 while the master is polled and 0 once it closed.
  const nfds_t process_slot = count;
  if (!exit_) fds[count++] = pollfd{pidfd_, POLLIN, 0};
  if (count == 0) return false;
  const int ready = poll(fds.data(), count, remaining_ms(deadline));
  if (ready < 0 && errno == EINTR) return true;
  if (ready <= 0) return false;
  if (master_open_ && fds[0].revents != 0) read_available();
  if (!exit_ && fds[process_slot].revents != 0) reap();
  return true;
}

std::optional<SteadyClock::time_point> PtySession::wait_until(
    const std::function<bool(const TerminalScreen&)>& done, std::chrono::milliseconds timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  if (done(screen_)) return SteadyClock::now();
  // Stops once the master closed, even before the timeout, since no more output can change the
  // screen.
  while (master_open_ && pump(deadline)) {
    if (done(screen_)) return SteadyClock::now();
  }
  return std::nullopt;
}

std::optional<SteadyClock::time_point> PtySession::wait_for_text(
    std::string_view utf8, std::chrono::milliseconds timeout) {
  return wait_until([utf8](const TerminalScreen& s) { return s.contains(utf8); }, timeout);
}

std::size_t PtySession::drain_for(std::chrono::milliseconds duration) {
  const std::size_t before = bytes_read_;
  const auto deadline = SteadyClock::now() + duration;
  // Reading continues past the program's exit while the master stays open; pump returns false on
  // timeout or when nothing is left to poll.
  while (pump(deadline)) {
  }
  return bytes_read_ - before;
}

std::optional<ExitInfo> PtySession::wait_exit(std::chrono::milliseconds timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  while (!exit_ && pump(deadline)) {
  }
  return exit_;
}

}  // namespace bench
