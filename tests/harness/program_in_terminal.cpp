/*
 * Runs a program on the slave side of a pseudo-terminal and drives it from the master side, as a
 * terminal emulator and a user would. Output read from the master goes to a VirtualTerminal screen
 * and to ModelAnswers, whose replies to the program's queries are typed back. The constructor
 * forks, makes the slave the child's controlling terminal and standard streams, and waits on a
 * close-on-exec pipe so that a failed exec becomes an exception. After that, pump is the single
 * waiting step: it polls the master and a pidfd, reads output or reaps the child, and every wait
 * and drain method loops on it until its condition or deadline.
 */
#include "harness/program_in_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <vector>

extern char** environ;

namespace terminal_test {
namespace {

// Rounds up, so a deadline 0.3 ms away still waits 1 ms instead of spinning with a zero timeout; a
// deadline already passed gives 0, and poll then returns at once.
int remaining_ms(SteadyClock::time_point deadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
  return left.count() < 0 ? 0 : static_cast<int>(left.count());
}

// This process's environment for the program, with the terminal it gets:
// built before the fork, since only async-signal-safe calls may follow it.
std::vector<std::string> program_environment(const TerminalSetting& setting) {
  std::vector<std::string> out;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const std::string_view name = text.substr(0, text.find('='));
    // TERM, LC_ALL and COLORTERM are removed so that the setting decides them; COLORTERM is not
    // added back, so the program sees none.
    if (name != "TERM" && name != "LC_ALL" && name != "COLORTERM") out.emplace_back(text);
  }
  out.emplace_back("TERM=" + setting.term);
  out.emplace_back("LC_ALL=" + setting.locale);
  return out;
}

// Blocks until the child's exec closed the pipe; throws when exec failed.
void await_exec(int read_fd) {
  int error = 0;
  ssize_t n = 0;
  do {
    n = read(read_fd, &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  close(read_fd);
  // With O_CLOEXEC a successful exec closes the write end and read returns 0; a failed exec writes
  // its errno first, so any bytes read mean failure.
  if (n > 0) throw std::runtime_error(std::string("cannot start the program: ") + strerror(error));
}

}  // namespace

int ProgramEnd::shell_status() const {
  return WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : 128 + WTERMSIG(wait_status);
}

ProgramInTerminal::ProgramInTerminal(const std::string& path, int columns, int rows,
                                     const TerminalSetting& setting)
    : ProgramInTerminal(std::vector<std::string>{path}, columns, rows, setting) {}

// The members are initialised in declaration order: pty_ exists before screen_'s reply callback
// and settings_at_start_ use it, and the settings are read before the child can change them.
ProgramInTerminal::ProgramInTerminal(const std::vector<std::string>& command, int columns, int rows,
                                     const TerminalSetting& setting)
    : pty_(columns, rows),
      answers_(setting.model),
      screen_(columns, rows,
              [this](std::string_view reply) { pty_.type(answers_.emulator_reply(reply)); }),
      settings_at_start_(pty_.slave_settings()) {
  screen_.set_palette(setting.model.palette);
  std::vector<std::string> environment = program_environment(setting);
  std::vector<char*> envp;
  // envp points into the strings of environment, which stay alive until the execve; nothing is
  // allocated after the fork.
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  std::array<int, 2> exec_pipe{};
  if (pipe2(exec_pipe.data(), O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");

  spawn_time_ = SteadyClock::now();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // A new session with the slave as its controlling terminal lets the kernel deliver SIGWINCH to
    // the program when resize changes the size.
    setsid();
    ioctl(pty_.slave(), TIOCSCTTY, 0);
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(pty_.slave(), fd);
    // The slave is closed only when it is not itself one of descriptors 0 to 2, which now refer to
    // it.
    if (pty_.slave() > STDERR_FILENO) close(pty_.slave());
    close(pty_.master());
    close(exec_pipe[0]);
    execve(argv[0], argv.data(), envp.data());
    const int error = errno;
    (void)!write(exec_pipe[1], &error, sizeof error);
    // 127 is the status a shell gives for a program that cannot be run.
    _exit(127);
  }
  close(exec_pipe[1]);
  await_exec(exec_pipe[0]);
  exec_time_ = SteadyClock::now();
  // The pidfd becomes readable when the child exits, so pump can wait for output and for the end
  // in one poll.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (pidfd_ < 0) throw std::runtime_error("pidfd_open failed");
}

ProgramInTerminal::~ProgramInTerminal() {
  // A program still running is killed and waited for, so no zombie is left behind.
  if (!end_) {
    kill(pid_, SIGKILL);
    reap();
  }
  close(pidfd_);
}

void ProgramInTerminal::resize(int columns, int rows) {
  screen_.resize(columns, rows);
  pty_.resize(columns, rows);  // the kernel sends SIGWINCH
}

void ProgramInTerminal::read_available() {
  std::array<char, 65536> buffer{};
  const ssize_t n = read(pty_.master(), buffer.data(), buffer.size());
  // An error or end of file reads nothing and leaves the counters and the first-output time
  // unchanged.
  if (n <= 0) return;
  if (!first_output_) first_output_ = SteadyClock::now();
  bytes_read_ += static_cast<std::size_t>(n);
  const std::string_view output(buffer.data(), static_cast<std::size_t>(n));
  screen_.feed(output);
  // The screen takes the output before the answers are made, and any answers reach the program as
  // typed input.
  if (const std::string answers = answers_.answer(output); !answers.empty()) pty_.type(answers);
}

void ProgramInTerminal::reap() {
  ProgramEnd end;
  // wait4 is retried when a signal interrupts it.
  while (wait4(pid_, &end.wait_status, 0, &end.usage) < 0 && errno == EINTR) {
  }
  end.at = SteadyClock::now();
  end_ = end;
  // What it wrote last is still in the pseudo-terminal, which this side
  // keeps open.
  pollfd master{pty_.master(), POLLIN, 0};
  while (poll(&master, 1, 0) > 0 && (master.revents & POLLIN) != 0) {
    const std::size_t before = bytes_read_;
    read_available();
    // A read that adds no bytes ends the loop, since poll may go on reporting the master as
    // readable.
    if (bytes_read_ == before) break;
  }
}

bool ProgramInTerminal::pump(SteadyClock::time_point deadline) {
  std::array<pollfd, 2> fds{pollfd{pty_.master(), POLLIN, 0}, pollfd{pidfd_, POLLIN, 0}};
  // After the reap the pidfd is no longer polled; it would stay readable and make every poll
  // return at once.
  const nfds_t count = end_ ? 1 : 2;
  const int ready = poll(fds.data(), count, remaining_ms(deadline));
  // A signal interrupting poll counts as progress, so callers keep looping until the real
  // deadline.
  if (ready < 0 && errno == EINTR) return true;
  if (ready <= 0) return false;
  if ((fds[0].revents & POLLIN) != 0) read_available();
  if (count == 2 && fds[1].revents != 0) reap();
  return true;
}

std::optional<SteadyClock::time_point> ProgramInTerminal::wait_until(
    const std::function<bool(const VirtualTerminal&)>& done, std::chrono::milliseconds timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  // The condition is checked before any read, so a screen that already satisfies it returns at
  // once.
  if (done(screen_)) return SteadyClock::now();
  while (pump(deadline)) {
    if (done(screen_)) return SteadyClock::now();
  }
  return std::nullopt;
}

bool ProgramInTerminal::wait_for(std::string_view utf8, std::chrono::milliseconds timeout) {
  return wait_until([utf8](const VirtualTerminal& vt) { return vt.shows(utf8); }, timeout)
      .has_value();
}

bool ProgramInTerminal::wait_until_gone(std::string_view utf8, std::chrono::milliseconds timeout) {
  return wait_until([utf8](const VirtualTerminal& vt) { return !vt.shows(utf8); }, timeout)
      .has_value();
}

bool ProgramInTerminal::wait_for_key_reading(std::chrono::milliseconds timeout) {
  // Echo is no output the program sends: look at the settings now and then.
  constexpr std::chrono::milliseconds kStep{10};
  const auto deadline = SteadyClock::now() + timeout;
  // While it checks ECHO every 10 ms it keeps reading output, so the program does not stall on a
  // full pseudo-terminal buffer.
  while ((settings().c_lflag & ECHO) != 0) {
    if (SteadyClock::now() >= deadline) return false;
    drain_for(kStep);
  }
  return true;
}

std::size_t ProgramInTerminal::drain_for(std::chrono::milliseconds duration) {
  const std::size_t before = bytes_read_;
  const auto deadline = SteadyClock::now() + duration;
  while (pump(deadline)) {
  }
  return bytes_read_ - before;
}

std::optional<ProgramEnd> ProgramInTerminal::wait_for_end(std::chrono::milliseconds timeout) {
  const auto deadline = SteadyClock::now() + timeout;
  // An end already reaped before the call is returned without polling.
  while (!end_ && pump(deadline)) {
  }
  return end_;
}

}  // namespace terminal_test
