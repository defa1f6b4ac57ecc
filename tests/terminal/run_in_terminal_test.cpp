#include "terminal/run_in_terminal.h"
#include "terminal/signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/cell_grid.h"
#include "harness/pseudo_terminal.h"
#include "harness/virtual_terminal.h"

namespace terminal {
namespace {

using terminal_test::PseudoTerminal;
using terminal_test::VirtualTerminal;

constexpr int kPatienceMs = 10'000;

bool readable_within(int fd, int timeout_ms) {
  pollfd poll_fd = {fd, POLLIN, 0};
  return poll(&poll_fd, 1, timeout_ms) > 0;
}

// `run_in_terminal(program)` in a child process whose standard input and
// output `connect` sets up.
class Child {
 public:
  Child(const std::function<void()>& connect, const console::Program& program) {
    if (pipe(error_pipe_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(error_pipe_[0]);
      dup2(error_pipe_[1], STDERR_FILENO);
      connect();
      const int status = run_in_terminal(program);
      end_as_requested();  // as the program's main does
      _exit(status);
    }
    close(error_pipe_[1]);
  }

  // Waits until the child stops (Ctrl+Z); false when it ended instead.
  // Waits for the end; the raw wait status. A child that hangs is killed.
  int wait_for_end() {
    char buffer[512];
    if (!readable_within(error_pipe_[0], kPatienceMs)) kill(pid_, SIGKILL);
    for (ssize_t n; (n = read(error_pipe_[0], buffer, sizeof buffer)) > 0;) {
      error_output_.append(buffer, static_cast<std::size_t>(n));
    }
    close(error_pipe_[0]);
    int status = 0;
    waitpid(pid_, &status, 0);
    return status;
  }

  void signal(int number) const { kill(pid_, number); }

  int exit_status() {
    const int status = wait_for_end();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  [[nodiscard]] const std::string& error_output() const { return error_output_; }

 private:
  int error_pipe_[2] = {-1, -1};
  pid_t pid_ = -1;
  std::string error_output_;
};

// What the program wrote, as PseudoTerminal::read takes it; its questions at
// start-up get the answer most terminals give, so its screen follows at once.
std::string read_answering(const PseudoTerminal& pty, int timeout_ms) {
  std::string out = pty.read(timeout_ms);
  if (out.find("\x1b[c") != std::string::npos) {
    pty.type("\x1b[?1;2c");
    out += pty.read(timeout_ms);
  }
  return out;
}

// The child's terminal: the slave as controlling terminal and standard input and output.
std::function<void()> on_terminal(const PseudoTerminal& pty, const char* term) {
  return [&pty, term] {
    setsid();
    ioctl(pty.slave(), TIOCSCTTY, 0);
    dup2(pty.slave(), STDIN_FILENO);
    dup2(pty.slave(), STDOUT_FILENO);
    setenv("TERM", term, 1);
    setenv("LC_ALL", "C.UTF-8", 1);
  };
}

int program_never_run(console::Platform&) {
  return 7;
}

// No terminal to read, or one that is not the process's controlling
// terminal (started with setsid): the shell would get half the keys and
// Ctrl+C.
TEST(RunInTerminalTest, RefusesWithoutAControllingTerminal) {
  const PseudoTerminal pty(80, 25);
  const struct {
    const char* how;
    std::function<void()> connect;
  } table[] = {
      {"input from /dev/null",
       [] {
         const int null = open("/dev/null", O_RDONLY);
         dup2(null, STDIN_FILENO);
       }},
      {"setsid",
       [&pty] {
         setsid();
         dup2(pty.slave(), STDIN_FILENO);
         dup2(pty.slave(), STDOUT_FILENO);
         setenv("TERM", "xterm", 1);
       }},
  };
  for (const auto& c : table) {
    Child child(c.connect, program_never_run);
    EXPECT_EQ(child.exit_status(), 2) << c.how;
    EXPECT_NE(child.error_output().find("Terminal"), std::string::npos) << c.how;
    EXPECT_EQ(child.error_output().find('\n'), child.error_output().size() - 1) << c.how;
  }
  EXPECT_EQ(pty.read(50), "") << "nothing drawn";
}

// No cursor addressing, or not with the sequences every frame is drawn with.
TEST(RunInTerminalTest, RefusesATerminalWithoutAnsiCursorMovesAndDrawsNothing) {
  for (const char* term : {"dumb", "vt52"}) {
    const PseudoTerminal pty(80, 25);
    const termios before = pty.slave_settings();
    Child child(on_terminal(pty, term), program_never_run);
    EXPECT_EQ(child.exit_status(), 2) << term;
    EXPECT_EQ(child.error_output(), "prozent: braucht ein Terminal mit Cursorsteuerung (TERM=" +
                                        std::string(term) + " kann das nicht).\n");
    EXPECT_EQ(pty.read(50), "") << term;
    EXPECT_TRUE(terminal_test::same_settings(pty.slave_settings(), before)) << term;
  }
}

TEST(RunInTerminalTest, RestoresTheTerminalAndLeavesTheScreenAboveThePrompt) {
  const PseudoTerminal pty(80, 30);
  const termios before = pty.slave_settings();
  Child child(on_terminal(pty, "xterm"), [](console::Platform& platform) {
    console::CellGrid grid;
    grid.put(1, 25, console::Cell{'X', 0x4E});
    grid.set_cursor(2, 10);
    platform.update_screen(grid);
    return 0;  // painted by the runner
  });
  EXPECT_EQ(child.exit_status(), 0);
  VirtualTerminal vt(80, 30);
  vt.feed(pty.read(200));
  EXPECT_EQ(vt.line(25), "X") << "the last screen stays";
  EXPECT_TRUE(vt.has_default_colours(1, 26));
  EXPECT_EQ(vt.cursor_y(), 26) << "the prompt starts below the screen";
  EXPECT_EQ(vt.cursor_x(), 1);
  EXPECT_TRUE(terminal_test::same_settings(pty.slave_settings(), before));
}

// Shows one line and waits for keys until 'q'.
int wait_for_q(console::Platform& platform) {
  console::CellGrid grid;
  grid.put(1, 1, console::Cell{'W', 0x1F});
  platform.update_screen(grid);
  for (;;) {
    platform.wait_for_key();
    if (platform.poll_key()->character == 'q') return 0;
  }
}

// The program run as a shell runs a job: in a process group of its own, in
// the terminal's foreground, under a parent of the same session, so that
// Ctrl+Z stops it. The parent reports the stop and resumes the job on request.
class ShellJob {
 public:
  ShellJob(const PseudoTerminal& pty, const console::Program& program) {
    if (pipe(report_) != 0 || pipe(command_) != 0) return;
    pid_ = fork();
    if (pid_ == 0) run_shell(pty, program);
    close(report_[1]);
    close(command_[0]);
  }

  bool wait_until_stopped() const {
    char c = 0;
    return readable_within(report_[0], kPatienceMs) && read(report_[0], &c, 1) == 1 && c == 'S';
  }

  void resume() const { static_cast<void>(write(command_[1], "c", 1)); }

  int exit_status() const {
    int status = 0;
    for (int waited = 0; waitpid(pid_, &status, WNOHANG) == 0; waited += 10) {
      if (waited > kPatienceMs) kill(-pid_, SIGKILL);
      usleep(10'000);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  [[noreturn]] void run_shell(const PseudoTerminal& pty, const console::Program& program) const {
    on_terminal(pty, "xterm")();
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      while (tcgetpgrp(STDIN_FILENO) != getpid()) usleep(1000);
      _exit(run_in_terminal(program));
    }
    setpgid(job, job);
    signal(SIGTTOU, SIG_IGN);  // taking the terminal back from the background
    tcsetpgrp(STDIN_FILENO, job);
    int status = 0;
    while (waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status)) {
      tcsetpgrp(STDIN_FILENO, getpgrp());
      static_cast<void>(write(report_[1], "S", 1));
      char c = 0;
      static_cast<void>(read(command_[0], &c, 1));
      tcsetpgrp(STDIN_FILENO, job);
      kill(-job, SIGCONT);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 100);
  }

  int report_[2] = {-1, -1};
  int command_[2] = {-1, -1};
  pid_t pid_ = -1;
};

TEST(RunInTerminalTest, CtrlZRestoresAndResumeRedraws) {
  const PseudoTerminal pty(80, 25);
  const termios before = pty.slave_settings();
  const ShellJob job(pty, wait_for_q);
  VirtualTerminal vt(80, 25);
  vt.feed(read_answering(pty, 2000));
  ASSERT_EQ(vt.line(1), "W");

  pty.type("\x1a");
  ASSERT_TRUE(job.wait_until_stopped());
  EXPECT_TRUE(terminal_test::same_settings(pty.slave_settings(), before)) << "stopped: as found";

  vt.feed("\x1b[2J");  // the shell used the screen meanwhile
  job.resume();
  vt.feed(pty.read(2000));
  EXPECT_EQ(vt.line(1), "W") << "redrawn after the resume";
  EXPECT_FALSE(terminal_test::same_settings(pty.slave_settings(), before)) << "raw again";

  pty.type("q");
  EXPECT_EQ(job.exit_status(), 0);
  EXPECT_TRUE(terminal_test::same_settings(pty.slave_settings(), before));
}

TEST(RunInTerminalTest, CtrlCEndsTheRunWithTheTerminalRestored) {
  const PseudoTerminal pty(80, 25);
  const termios before = pty.slave_settings();
  Child child(on_terminal(pty, "xterm"), wait_for_q);
  VirtualTerminal vt(80, 25);
  vt.feed(read_answering(pty, 2000));
  ASSERT_EQ(vt.line(1), "W") << "the screen is up, and the program waits for a key";
  pty.type("\x03");
  const int status = child.wait_for_end();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_TRUE(terminal_test::same_settings(pty.slave_settings(), before));
  // No write was cut: a CAN would only show as a glyph on some terminals.
  const std::string restore = pty.read(200);
  EXPECT_NE(restore, "");
  EXPECT_EQ(restore.find('\x18'), std::string::npos);
}

// Every signal whose default action ends the process, sent while the screen
// is up: the terminal as found, and the process ended by that very signal.
TEST(RunInTerminalTest, EveryEndingSignalRestoresTheTerminal) {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
                              SIGFPE,  SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
                              SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS};
#ifdef __linux__
  signals.insert(signals.end(), {SIGSTKFLT, SIGIO, SIGPWR, SIGRTMIN, SIGRTMIN + 5, SIGRTMAX});
#endif
  for (const int number : signals) {
    const PseudoTerminal pty(80, 25);
    const termios before = pty.slave_settings();
    const std::function<void()> connect = on_terminal(pty, "xterm");
    Child child(
        [&connect] {
          const rlimit no_core{0, 0};
          setrlimit(RLIMIT_CORE, &no_core);
          connect();
        },
        [number](console::Platform& platform) {
          platform.update_screen(console::CellGrid{});
          platform.sleep_ms(0);
          raise(number);
          return 0;
        });
    const int status = child.wait_for_end();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == number) << strsignal(number);
    EXPECT_TRUE(terminal_test::same_settings(pty.slave_settings(), before)) << strsignal(number);
    VirtualTerminal vt(80, 25);
    vt.feed(pty.read(200));
    EXPECT_EQ(vt.cursor_x(), 1) << strsignal(number);
  }
}

// Draws a changing screen without end, so that its output fills the
// terminal's buffer once that stops taking any.
int draw_forever(console::Platform& platform) {
  console::CellGrid grid;
  for (std::uint8_t n = 0;; ++n) {
    for (int y = 1; y <= 25; ++y)
      grid.put(1, y, console::Cell{static_cast<std::uint8_t>('A' + n % 26), 0x1F});
    platform.update_screen(grid);
    platform.sleep_ms(0);  // paints
  }
}

// Output suspended (XOFF, Scroll Lock): the program hangs in a write, yet an
// ending signal ends it at once with the settings restored.
TEST(RunInTerminalTest, EndingSignalWhileOutputIsSuspendedEndsTheRun) {
  const struct {
    const char* how;
    int signal;
  } table[] = {{"kill", SIGTERM}, {"ctrl c", SIGINT}};
  for (const auto& c : table) {
    const PseudoTerminal pty(80, 25);
    const termios before = pty.slave_settings();
    Child child(on_terminal(pty, "xterm"), draw_forever);
    ASSERT_TRUE(readable_within(pty.master(), kPatienceMs)) << c.how << ": drawing";
    tcflow(pty.slave(), TCOOFF);
    // What was under way drains; then the program fills the buffer and hangs.
    for (int i = 0; i < 10 && !pty.read(100).empty(); ++i) {
    }
    const auto start = std::chrono::steady_clock::now();
    if (c.signal == SIGINT) {
      pty.type("\x03");
    } else {
      child.signal(c.signal);
    }
    const int status = child.wait_for_end();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    RecordProperty(std::string(c.how) + "_ms", std::to_string(took.count()));
    // Instantly on an idle machine (a few ms); the margin is for a loaded one.
    EXPECT_LT(took.count(), 3000) << c.how;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.how;
    EXPECT_TRUE(terminal_test::same_settings(pty.slave_settings(), before)) << c.how;
    tcflow(pty.slave(), TCOON);
  }
}

// A stalled link (a paused terminal, an ssh connection that stopped): the
// master reads nothing, the program hangs in a write, and an ending signal
// comes. Once the terminal reads again it gets the restore whole: no
// sequence left open, the terminal's own colours, synchronized output off.
// Ctrl+C normally has the kernel discard the output; with noflsh it does not.
TEST(RunInTerminalTest, EndingSignalOnAStalledLinkLeavesTheTerminalWhole) {
  const struct {
    const char* how;
    int signal;
    bool noflsh;
  } table[] = {{"kill", SIGTERM, false}, {"hangup", SIGHUP, false}, {"ctrl c", SIGINT, true}};
  for (const auto& c : table) {
    const PseudoTerminal pty(80, 25);
    if (c.noflsh) {
      termios settings = pty.slave_settings();
      settings.c_lflag |= NOFLSH;
      tcsetattr(pty.slave(), TCSANOW, &settings);
    }
    Child child(on_terminal(pty, "xterm"), draw_forever);
    ASSERT_TRUE(readable_within(pty.master(), kPatienceMs)) << c.how << ": drawing";
    // One read, ending wherever it ends; then nothing more is read.
    char buffer[3000];
    const ssize_t n = read(pty.master(), buffer, sizeof buffer);
    ASSERT_GT(n, 0) << c.how;
    std::string out(buffer, static_cast<std::size_t>(n));
    // The program fills the buffer and hangs in a write: a signal outside
    // the write would wait for a wait this program never reaches, and a
    // sanitizer build is slow to fill it.
    usleep(1'500'000);
    if (c.signal == SIGINT) {
      pty.type("\x03");
    } else {
      child.signal(c.signal);
    }
    const int status = child.wait_for_end();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.how;
    out += pty.read(200);
    EXPECT_TRUE(out.ends_with("\x1b[?25h\x1b[25;1H\r\n")) << c.how << ": the restore comes last";
    EXPECT_LT(out.rfind("\x1b[?2026h"), out.rfind("\x1b[?2026l")) << c.how;
    VirtualTerminal vt(80, 25);
    vt.feed(out);
    vt.feed("$ ok");  // the shell's prompt
    EXPECT_EQ(vt.line(vt.cursor_y()), "$ ok") << c.how << ": nothing eaten";
    EXPECT_TRUE(vt.has_default_colours(1, vt.cursor_y())) << c.how;
    EXPECT_EQ(vt.cursor_x(), 5) << c.how;
  }
}

}  // namespace
}  // namespace terminal
