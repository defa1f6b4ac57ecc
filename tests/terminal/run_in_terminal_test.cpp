#include "terminal/run_in_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "console/cell_grid.h"
#include "harness/pseudo_terminal.h"
#include "harness/virtual_terminal.h"

namespace terminal {
namespace {

using terminal_test::PseudoTerminal;
using terminal_test::VirtualTerminal;

struct ChildResult {
  int exit_status = -1;
  std::string error_output;
};

// Runs `run_in_terminal(program)` in a child whose standard input and output
// `connect` sets up; collects its exit status and standard error.
ChildResult run_child(const std::function<void()>& connect,
                      const std::function<int(console::Platform&)>& program) {
  int error_pipe[2];
  if (pipe(error_pipe) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(error_pipe[0]);
    dup2(error_pipe[1], STDERR_FILENO);
    connect();
    _exit(run_in_terminal(program));
  }
  close(error_pipe[1]);
  ChildResult result;
  char buffer[512];
  for (ssize_t n; (n = read(error_pipe[0], buffer, sizeof buffer)) > 0;) {
    result.error_output.append(buffer, static_cast<std::size_t>(n));
  }
  close(error_pipe[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exit_status = WEXITSTATUS(status);
  return result;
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

TEST(RunInTerminalTest, RefusesWhenInputIsNoTerminal) {
  const ChildResult result = run_child(
      [] {
        const int null = open("/dev/null", O_RDONLY);
        dup2(null, STDIN_FILENO);
      },
      program_never_run);
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_NE(result.error_output.find("Terminal"), std::string::npos);
  EXPECT_EQ(result.error_output.find('\n'), result.error_output.size() - 1) << "one line";
}

TEST(RunInTerminalTest, RefusesADumbTerminalAndDrawsNothing) {
  const PseudoTerminal pty(80, 25);
  const termios before = pty.slave_settings();
  const ChildResult result = run_child(on_terminal(pty, "dumb"), program_never_run);
  EXPECT_EQ(result.exit_status, 2);
  EXPECT_NE(result.error_output.find("TERM=dumb"), std::string::npos);
  EXPECT_EQ(pty.read(50), "");
  EXPECT_TRUE(terminal_test::same_settings(pty.slave_settings(), before));
}

TEST(RunInTerminalTest, RestoresTheTerminalAndLeavesTheScreenAboveThePrompt) {
  const PseudoTerminal pty(80, 30);
  const termios before = pty.slave_settings();
  const ChildResult result = run_child(on_terminal(pty, "xterm"), [](console::Platform& platform) {
    console::CellGrid grid;
    grid.put(1, 25, console::Cell{'X', 0x4E});
    grid.set_cursor(2, 10);
    platform.present(grid);
    return 0;
  });
  EXPECT_EQ(result.exit_status, 0);
  VirtualTerminal vt(80, 30);
  vt.feed(pty.read(200));
  EXPECT_EQ(vt.line(25), "X") << "the last screen stays";
  EXPECT_TRUE(vt.has_default_colours(1, 26));
  EXPECT_EQ(vt.cursor_y(), 26) << "the prompt starts below the screen";
  EXPECT_EQ(vt.cursor_x(), 1);
  EXPECT_TRUE(terminal_test::same_settings(pty.slave_settings(), before));
}

}  // namespace
}  // namespace terminal
