#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "harness/pseudo_terminal.h"
#include "harness/virtual_terminal.h"
#include "program_under_test.h"

namespace {

using Clock = std::chrono::steady_clock;
using terminal_test::PseudoTerminal;
using terminal_test::VirtualTerminal;

constexpr int kPatienceMs = 10'000;  // generous: the machine may be busy

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// An interactive bash in a pseudo-terminal of its own, in a scratch
// directory; the test types at it as a user would.
class InteractiveShell {
 public:
  InteractiveShell() : dir_(make_dir()) {
    pid_ = fork();
    if (pid_ == 0) {
      setsid();
      ioctl(pty_.slave(), TIOCSCTTY, 0);
      for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) dup2(pty_.slave(), fd);
      close(pty_.master());
      if (chdir(dir_.c_str()) != 0) _exit(127);
      setenv("HOME", dir_.c_str(), 1);
      setenv("PS1", "$ ", 1);
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      execl("/bin/bash", "bash", "--norc", "--noprofile", "-i", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  ~InteractiveShell() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(-pid_, SIGKILL);  // the shell's session leader group and its stopped jobs
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
  }

  InteractiveShell(const InteractiveShell&) = delete;
  InteractiveShell& operator=(const InteractiveShell&) = delete;

  void type(std::string_view bytes) const { pty_.type(bytes); }

  // Reads on until the screen shows `utf8`; false after the patience.
  bool wait_for(std::string_view utf8) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!screen_.shows(utf8)) {
      if (Clock::now() >= deadline) return false;
      screen_.feed(pty_.read(100));
    }
    return true;
  }

  // Reads on until the shell has exited; its raw wait status, or -1.
  int wait_for_exit() {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return status;
      }
      screen_.feed(pty_.read(50));
    }
    return -1;
  }

  [[nodiscard]] std::string file(const char* name) const { return contents(dir_ / name); }

  // The number the shell wrote into a file, once it is there; 0 after the patience.
  pid_t number_in(const char* name) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (Clock::now() < deadline) {
      const std::string text = file(name);
      if (!text.empty() && text.back() == '\n') return static_cast<pid_t>(std::stol(text));
      screen_.feed(pty_.read(50));
    }
    return 0;
  }

  // Reads on until process `pid` is gone or a zombie; false while it still
  // runs or stays stopped after the patience.
  bool wait_until_ended(pid_t pid) {
    return pid > 0 && read_until([pid] {
             const char state = process_state(pid);
             return state == '\0' || state == 'Z';
           });
  }

  // Reads on until process `pid` is stopped; false after the patience.
  bool wait_until_stopped(pid_t pid) {
    return read_until([pid] { return process_state(pid) == 'T'; });
  }

  // Reads on until the screen no longer shows `utf8`; false after the patience.
  bool wait_until_gone(std::string_view utf8) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (screen_.shows(utf8)) {
      if (Clock::now() >= deadline) return false;
      screen_.feed(pty_.read(100));
    }
    return true;
  }

  // Process `pid` waits for room to write: in poll(2) on the terminal alone
  // (waiting for a key it polls a second descriptor too); false once
  // `patience_ms` passed. Reads nothing meanwhile, so that a terminal that
  // stalls stays stalled.
  static bool wait_until_waiting_to_write(pid_t pid, int patience_ms) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(patience_ms);
    const std::filesystem::path syscall = "/proc/" + std::to_string(pid) + "/syscall";
    while (Clock::now() < deadline) {
      std::ifstream in(syscall);
      long number = -1;
      std::string fds;
      std::string count;
      if (in >> number >> fds >> count && number == SYS_poll && count == "0x1") return true;
    }
    return false;
  }

  // The terminal stops reading (a stalled link) and is resized until a
  // redraw of the program `pid` hangs, cut. A redraw not seen hanging in
  // time is no failure: the next size sends another.
  bool stall_a_write_of(pid_t pid) const {
    constexpr int kRedrawMs = 50;
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    for (int rows = 26; Clock::now() < deadline; rows = rows == 26 ? 25 : 26) {
      pty_.resize(80, rows);
      if (wait_until_waiting_to_write(pid, kRedrawMs)) return true;
    }
    return false;
  }

  [[nodiscard]] const VirtualTerminal& terminal() const { return screen_; }
  [[nodiscard]] std::string screen() const { return screen_.text(); }

 private:
  // Reads on until `done` holds; false after the patience.
  bool read_until(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    while (!done()) {
      if (Clock::now() >= deadline) return false;
      screen_.feed(pty_.read(50));
    }
    return true;
  }

  // The state of process `pid` as /proc tells it (R, S, T, Z...); '\0' once
  // it is gone.
  static char process_state(pid_t pid) {
    const std::string text = contents("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t state = text.rfind(") ");
    return state != std::string::npos && state + 2 < text.size() ? text[state + 2] : '\0';
  }

  static std::filesystem::path make_dir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "job-control-XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made != nullptr ? std::filesystem::path(made) : std::filesystem::temp_directory_path();
  }

  std::filesystem::path dir_;
  PseudoTerminal pty_{80, 25};
  VirtualTerminal screen_{80, 25};
  pid_t pid_ = -1;
};

// Ctrl+Z, then `kill %1` from the shell: the stopped job ends (a continue
// in the background must not stop it again before it can take the
// signal), and the terminal is as the shell had it.
TEST(JobControlTest, KillEndsAStoppedRunAndTheTerminalIsRestored) {
  InteractiveShell shell;
  ASSERT_TRUE(shell.wait_for("$")) << shell.screen();
  shell.type(std::string("stty -g > before; ") + program_under_test() + "\r");
  ASSERT_TRUE(shell.wait_for("Vorname:")) << shell.screen();

  shell.type("\x1a");
  ASSERT_TRUE(shell.wait_for("Stopped")) << shell.screen();
  shell.type("jobs -p %1 > pid; kill %1\r");
  EXPECT_TRUE(shell.wait_until_ended(shell.number_in("pid"))) << "still stopped";
  // The shell learns of the end a moment later; a job left stopped would
  // keep the loop going until the patience runs out.
  shell.type("until ! jobs | grep -q Stopped; do sleep 0.1; done; stty -g > after; exit\r");
  const int status = shell.wait_for_exit();
  EXPECT_TRUE(WIFEXITED(status)) << shell.screen();
  EXPECT_FALSE(shell.file("before").empty());
  EXPECT_EQ(shell.file("after"), shell.file("before"));
}

// The program started as a job of its own whose pid the shell writes into
// the file "pid".
std::string job_writing_its_pid() {
  return std::string("(echo $BASHPID > pid; exec ") + program_under_test() + ")\r";
}

// Ctrl+Z while a frame hangs in a write to a stalled terminal, then `bg`:
// the rest of the frame stays unwritten, and the shell writes in its own
// colours.
TEST(JobControlTest, SuspendDuringAStalledWriteLeavesNothingForTheShell) {
  InteractiveShell shell;
  ASSERT_TRUE(shell.wait_for("$")) << shell.screen();
  shell.type(job_writing_its_pid());
  ASSERT_TRUE(shell.wait_for("Vorname:")) << shell.screen();
  const pid_t pid = shell.number_in("pid");
  ASSERT_TRUE(shell.stall_a_write_of(pid)) << "no write hung";

  shell.type("\x1a");
  ASSERT_TRUE(shell.wait_for("Stopped")) << shell.screen();
  shell.type("bg\r");
  ASSERT_TRUE(shell.wait_for("&")) << shell.screen();
  // In the background the lesson waits stopped: whatever it had to write
  // went out before.
  ASSERT_TRUE(shell.wait_until_stopped(pid)) << shell.screen();
  shell.type("clear; echo hal\"\"lo\r");
  ASSERT_TRUE(shell.wait_for("hallo\n$")) << shell.screen();
  const VirtualTerminal& screen = shell.terminal();
  EXPECT_FALSE(screen.shows("Vorname")) << shell.screen();
  EXPECT_TRUE(screen.has_default_colours(1, screen.cursor_y() - 1)) << "the shell's output";
  EXPECT_TRUE(screen.has_default_colours(1, screen.cursor_y())) << "the shell's prompt";

  shell.type("fg\r");
  EXPECT_TRUE(shell.wait_for("Vorname:")) << "the lesson back\n" << shell.screen();
}

// A wrapper that does not exec shares the program's process group, and the
// shell may take the terminal back before the program has restored it: a
// restore stopped that way and continued by `fg` must not stop again. Some
// rounds, since which comes first is up to the scheduler.
TEST(JobControlTest, CtrlZThenFgUnderAWrapperResumesTheLessonEveryTime) {
  InteractiveShell shell;
  ASSERT_TRUE(shell.wait_for("$")) << shell.screen();
  shell.type(std::string("sh -c '") + program_under_test() + "; true'\r");
  ASSERT_TRUE(shell.wait_for("Vorname:")) << shell.screen();
  for (int round = 1; round <= 5; ++round) {
    shell.type("\x1a");
    ASSERT_TRUE(shell.wait_for("Stopped")) << round << shell.screen();
    shell.type("clear\r");
    ASSERT_TRUE(shell.wait_until_gone("Stopped")) << round << shell.screen();
    shell.type("fg\r");
    ASSERT_TRUE(shell.wait_for("Vorname:")) << round << ": not resumed\n" << shell.screen();
  }
  shell.type("\x03");
  shell.type("echo Ende$((1 + 2))\r");
  EXPECT_TRUE(shell.wait_for("Ende3")) << "the shell back\n" << shell.screen();
}

// Stopped, continued in the background, then brought back with `fg`: the
// lesson is redrawn at once, and the keys typed next are all the name's.
TEST(JobControlTest, FgAfterAContinueInTheBackgroundRedrawsAtOnce) {
  const struct {
    const char* how;
    bool from_outside;  // kill -TSTP and -CONT rather than Ctrl+Z and bg
  } table[] = {{"ctrl z, bg", false}, {"kill -TSTP, kill -CONT", true}};
  for (const auto& c : table) {
    InteractiveShell shell;
    ASSERT_TRUE(shell.wait_for("$")) << shell.screen();
    shell.type(job_writing_its_pid());
    ASSERT_TRUE(shell.wait_for("Vorname:")) << c.how << shell.screen();
    const pid_t pid = shell.number_in("pid");
    if (c.from_outside) {
      kill(pid, SIGTSTP);
      ASSERT_TRUE(shell.wait_for("Stopped")) << c.how << shell.screen();
      kill(pid, SIGCONT);
    } else {
      shell.type("\x1a");
      ASSERT_TRUE(shell.wait_for("Stopped")) << c.how << shell.screen();
      shell.type("bg\r");
    }
    shell.type("clear\r");
    ASSERT_TRUE(shell.wait_until_gone("Vorname:")) << c.how << shell.screen();
    shell.type("fg\r");
    ASSERT_TRUE(shell.wait_for("Vorname:")) << c.how << ": no redraw\n" << shell.screen();
    shell.type("Berta");
    EXPECT_TRUE(shell.wait_for("Vorname: Berta")) << c.how << shell.screen();
  }
}

}  // namespace
