// The real program inside the terminal multiplexers pupils meet: tmux, and
// GNU screen (run inside tmux, whose pane serves as the emulator that reads
// back what screen draws). Coloured windows must show their colour in blank
// cells, whatever screen does about erasing and 24-bit colour.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "harness/virtual_terminal.h"

namespace {

using terminal_test::VirtualTerminal;

constexpr auto kScreenTimeout = std::chrono::seconds(20);  // generous: the machine may be busy

// Runs a shell command; its standard output, or nullopt when it failed.
std::optional<std::string> run(const std::string& command) {
  FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string out;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return out;
}

bool installed(const std::string& tool) {
  return run("command -v " + tool).has_value();
}

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// A tmux server of its own with one 80 x 25 pane running `command`. Each pane
// gets a fresh socket: the previous pane's server may still be shutting down
// on its socket, and a client that reaches it fails at once.
class TmuxPane {
 public:
  explicit TmuxPane(const std::string& command)
      : tmux_("tmux -L prozent-test-" + std::to_string(getpid()) + "-" +
              std::to_string(next_socket_++) + " -f /dev/null") {
    started_ = run(tmux_ + " new-session -d -x 80 -y 25 -s lesson " + quoted(command)).has_value();
  }
  ~TmuxPane() { run(tmux_ + " kill-server"); }
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  [[nodiscard]] bool started() const { return started_; }

  void type(const std::string& text) const {
    run(tmux_ + " send-keys -t lesson -l " + quoted(text));
    run(tmux_ + " send-keys -t lesson Enter");
  }

  // The pane as an emulator shows it, colours included.
  [[nodiscard]] std::unique_ptr<VirtualTerminal> capture() const {
    auto vt = std::make_unique<VirtualTerminal>(80, 25);
    const std::string text = run(tmux_ + " capture-pane -p -e -N -t lesson").value_or("");
    std::string lines;
    for (std::size_t start = 0, row = 0; start < text.size() && row < 25; ++row) {
      const std::size_t end = text.find('\n', start);
      if (row > 0) lines += "\r\n";
      lines += "\x1b[0m" + text.substr(start, end - start);
      start = end == std::string::npos ? text.size() : end + 1;
    }
    vt->feed(lines);
    return vt;
  }

  [[nodiscard]] bool wait_for(const std::string& utf8) const {
    const auto deadline = std::chrono::steady_clock::now() + kScreenTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
      if (run(tmux_ + " capture-pane -p -t lesson").value_or("").find(utf8) != std::string::npos) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

 private:
  static inline int next_socket_ = 0;
  std::string tmux_;
  bool started_ = false;
};

// A GNU screen session by name. Losing its terminal only detaches screen, and
// the program would run on in it: the session is ended by name at the end.
class ScreenSession {
 public:
  ScreenSession()
      : name_("prozent-test-" + std::to_string(getpid()) + "-" + std::to_string(next_++)) {}
  ~ScreenSession() { run("screen -S " + name_ + " -X quit"); }
  ScreenSession(const ScreenSession&) = delete;
  ScreenSession& operator=(const ScreenSession&) = delete;

  // The command that starts `program` in this session, without a screenrc,
  // with the TERM screen gives its windows.
  [[nodiscard]] std::string command(const std::string& program, const std::string& term) const {
    return "screen -S " + name_ + " -c /dev/null -T " + term + " " + program;
  }

 private:
  static inline int next_ = 0;
  std::string name_;
};

enum class Hue { kCyan, kMagenta };

// Whether a blank cell shows the background of a cell with text in the same
// window, and that background is the hue wanted, not the terminal's own.
std::string blank_matches_text(const VirtualTerminal& vt, int blank_x, int blank_y, int text_x,
                               int text_y, std::optional<Hue> hue) {
  const std::string where = "blank (" + std::to_string(blank_x) + "," + std::to_string(blank_y) +
                            ") against text (" + std::to_string(text_x) + "," +
                            std::to_string(text_y) + ")\n" + vt.text();
  if (vt.character(blank_x, blank_y) != U' ' || vt.character(text_x, text_y) == U' ') {
    return "not a blank and a character: " + where;
  }
  if (vt.has_default_background(blank_x, blank_y)) return "the terminal's own background: " + where;
  const escape::Rgb blank = vt.background_rgb(blank_x, blank_y);
  if (!(blank == vt.background_rgb(text_x, text_y))) return "another background: " + where;
  if (!hue) return "";
  const int r = blank.red;
  const int g = blank.green;
  const int b = blank.blue;
  const bool right_hue = *hue == Hue::kCyan ? g > r + 80 && b > r + 80 : r > g + 80 && b > g + 80;
  return right_hue ? "" : "not the hue of the window: " + where;
}

struct Setting {
  const char* name;
  bool in_screen;
  const char* colorterm;
  const char* screen_term = "screen.xterm-256color";
  // With 8 colours of a palette unknown the windows take whatever keeps
  // their text readable on every palette terminals ship: not their hue.
  bool keeps_hue = true;
};

class MultiplexerTest : public ::testing::TestWithParam<Setting> {};

TEST_P(MultiplexerTest, ColouredWindowsShowTheirColourInBlankCells) {
  const Setting& setting = GetParam();
  if (!installed("tmux")) GTEST_SKIP() << "tmux is not installed";
  if (setting.in_screen && !installed("screen")) GTEST_SKIP() << "GNU screen is not installed";

  const ScreenSession screen;
  std::string command = "env LC_ALL=C.UTF-8 COLORTERM=" + std::string(setting.colorterm) + " ";
  command += setting.in_screen ? "TERM=xterm-256color " +
                                     screen.command(quoted(PROZENT_BINARY), setting.screen_term)
                               : "TERM=tmux-256color " + quoted(PROZENT_BINARY);
  const TmuxPane pane(command);
  ASSERT_TRUE(pane.started()) << command;

  ASSERT_TRUE(pane.wait_for("Vorname:")) << pane.capture()->text();
  // The main window, white on cyan: its border column against its text.
  const auto hue = [&setting](Hue wanted) {
    return setting.keeps_hue ? std::optional<Hue>(wanted) : std::nullopt;
  };
  EXPECT_EQ(blank_matches_text(*pane.capture(), 4, 16, 12, 16, hue(Hue::kCyan)), "");

  pane.type("Jörg");
  ASSERT_TRUE(pane.wait_for("Weiter mit <ENTER>")) << pane.capture()->text();
  pane.type("");
  ASSERT_TRUE(pane.wait_for("Wieviel Aufgaben")) << pane.capture()->text();
  pane.type("1");
  ASSERT_TRUE(pane.wait_for("Mein Ergebnis in kg:")) << pane.capture()->text();
  // The task window, white on magenta, columns 10 to 70 of rows 16 to 21.
  EXPECT_EQ(blank_matches_text(*pane.capture(), 69, 20, 12, 17, hue(Hue::kMagenta)), "");
}

INSTANTIATE_TEST_SUITE_P(
    Multiplexers, MultiplexerTest,
    ::testing::Values(Setting{"Tmux", false, ""}, Setting{"TmuxTrueColour", false, "truecolor"},
                      Setting{"Screen", true, ""}, Setting{"ScreenTrueColour", true, "truecolor"},
                      // claims bce, which screen leaves off
                      Setting{"ScreenKonsole", true, "", "screen.konsole", false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
