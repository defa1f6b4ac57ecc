// The real program in terminals that answer its questions at start-up the
// way real ones do: xterm with 24-bit colour, with 256, with only its 16
// colours; a terminal that gives only its device attributes; one that
// answers nothing; and a "C" locale in a UTF-8 terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "escape/palette_fit.h"
#include "harness/program_in_terminal.h"
#include "harness/task_on_screen.h"
#include "program_under_test.h"

namespace {

using escape::Rgb;
using terminal_test::Answers;
using terminal_test::kXtermPalette;
using terminal_test::ProgramInTerminal;
using terminal_test::TerminalModel;
using terminal_test::TerminalSetting;

constexpr std::chrono::milliseconds kScreenMs{10'000};  // generous: the machine may be busy
constexpr Rgb kPcCyan = {0x00, 0xAA, 0xAA};

// Name, one task answered right, and the evaluation; the name's greeting is
// checked on the way, so an answer typed as a key would show.
void reach_evaluation(ProgramInTerminal& program, const std::string& greeting) {
  ASSERT_TRUE(program.wait_for("Vorname:", kScreenMs)) << program.screen().text();
  program.type("Jörg\r");
  ASSERT_TRUE(program.wait_for(greeting, kScreenMs)) << program.screen().text();
  ASSERT_TRUE(program.wait_for("Weiter mit <ENTER>", kScreenMs)) << program.screen().text();
  program.type("\r");
  ASSERT_TRUE(program.wait_for("Max. 10 Aufgaben", kScreenMs)) << program.screen().text();
  program.type("1\r");
  ASSERT_TRUE(program.wait_for("Mein Ergebnis in kg:", kScreenMs)) << program.screen().text();
  program.type(terminal_test::typed_answer(terminal_test::task_on_screen(program.screen())));
  ASSERT_TRUE(program.wait_for("Arbeitszeit:", kScreenMs)) << program.screen().text();
}

// The contrast of the points in the evaluation ("10 Punkten von 10"), yellow
// on brown: 4.91:1 on the PC, 1.59:1 where brown is sent as xterm's dark
// yellow.
double contrast_of_points(const terminal_test::VirtualTerminal& vt) {
  for (int y = 1; y <= vt.rows(); ++y) {
    const std::size_t at = vt.line(y).find("10 Punkten");
    if (at == std::string::npos) continue;
    const int x = static_cast<int>(at) + 1;  // ASCII before it: bytes are columns
    return escape::contrast_ratio(vt.foreground_rgb(x, y), vt.background_rgb(x, y));
  }
  return 0;
}

struct ColourCase {
  const char* name;
  TerminalSetting setting;
  int cyan_index;  // -1: 24-bit
};

class TerminalAnswersTest : public ::testing::TestWithParam<ColourCase> {};

// The main window's cyan at the name prompt is sent as the best the terminal
// proved; no answer ever reaches the keyboard; the evaluation stays readable.
TEST_P(TerminalAnswersTest, ColoursAreTheBestTheTerminalProves) {
  const ColourCase& c = GetParam();
  ProgramInTerminal program(program_under_test(), 80, 25, c.setting);
  ASSERT_TRUE(program.wait_for("Vorname:", kScreenMs)) << program.screen().text();
  EXPECT_EQ(program.screen().background_index(4, 16), c.cyan_index);
  if (c.cyan_index < 0) {
    EXPECT_EQ(program.screen().background_rgb(4, 16), kPcCyan);
  }
  reach_evaluation(program, "Hallo Jörg !");
  EXPECT_GE(contrast_of_points(program.screen()), 3.0) << program.screen().text();
}

TerminalSetting setting(Answers answers, int colours, bool direct, const char* term) {
  return {TerminalModel{answers, colours, direct, kXtermPalette}, term, "C.UTF-8"};
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, TerminalAnswersTest,
    ::testing::Values(
        ColourCase{"XtermDirect", setting(Answers::kLikeXterm, 256, true, "xterm"), -1},
        ColourCase{"Xterm256", setting(Answers::kLikeXterm, 256, false, "xterm"), 37},
        // its own 16 colours: xterm's cyan is too light for the white text
        // on it, so the window turns its light blue, not grey
        ColourCase{"Xterm16", setting(Answers::kLikeXterm, 16, false, "xterm"), 12},
        // no more than the device attributes: the description's 256
        ColourCase{"DeviceAttributesOnly",
                   setting(Answers::kDeviceAttributesOnly, 256, true, "xterm-256color"), 37},
        // nothing at all: after the bound, the same
        ColourCase{"Silent", setting(Answers::kNothing, 256, true, "xterm-256color"), 37}),
    [](const auto& test) { return std::string(test.param.name); });

// With 8 colours described and only the device attributes answered, the
// colours are the 8, fitted to keep the text readable on any palette: not
// xterm's cyan (6), on which the white text would be 1.98:1.
TEST(TerminalAnswersTest, WithoutAnswersTheDescriptionDecides) {
  ProgramInTerminal program(program_under_test(), 80, 25,
                            setting(Answers::kDeviceAttributesOnly, 256, true, "xterm"));
  ASSERT_TRUE(program.wait_for("Vorname:", kScreenMs)) << program.screen().text();
  const auto& vt = program.screen();
  EXPECT_LT(vt.background_index(4, 16), 8);
  EXPECT_NE(vt.background_index(4, 16), 6);
  int y = 1;
  while (y < vt.rows() && vt.line(y).find("Vorname:") == std::string::npos) ++y;
  const std::size_t at = vt.line(y).find("Vorname:");
  ASSERT_NE(at, std::string::npos) << vt.text();
  const int x = static_cast<int>(at) + 1;  // ASCII before it: bytes are columns
  EXPECT_GE(escape::contrast_ratio(vt.foreground_rgb(x, y), vt.background_rgb(x, y)), 3.0);
}

// LANG=C in a UTF-8 terminal: umlauts show as their German transliteration
// and a typed "ö" keeps its place in the name.
TEST(TerminalAnswersTest, AsciiLocaleTransliteratesAndTakesUtf8Keys) {
  TerminalSetting ascii = setting(Answers::kDeviceAttributesOnly, 256, true, "xterm-256color");
  ascii.locale = "C";
  ProgramInTerminal program(program_under_test(), 80, 25, ascii);
  ASSERT_TRUE(program.wait_for("Vorname:", kScreenMs)) << program.screen().text();
  program.type("Jörg\r");
  ASSERT_TRUE(program.wait_for("Hallo Joerg !", kScreenMs)) << program.screen().text();
}

}  // namespace
