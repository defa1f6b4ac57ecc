/*
 * Tests how terminal capabilities are chosen. describe_terminal reads the entry for a TERM name,
 * choose_capabilities weighs it with COLORTERM and with whether the run is inside tmux or screen,
 * worth_asking decides whether to query the terminal, and with_answers refines the choice from the
 * replies. Each chosen set is also tried end to end. A Renderer frame of a lesson-like grid goes
 * through as_seen_by into a VirtualTerminal, and every cell must come out in its colours.
 */
#include "terminal/capabilities.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cell_grid.h"
#include "escape/palette_fit.h"
#include "escape/renderer.h"
#include "harness/model_comparison.h"
#include "harness/terminal_quirks.h"
#include "harness/virtual_terminal.h"

namespace terminal {
namespace {

using console::Cell;
using console::CellGrid;
using escape::ColourMode;
using escape::TerminalCapabilities;

// One row of the table: the environment seen (TERM, COLORTERM, inside tmux, inside screen) and the
// capabilities it must yield.
struct TerminalCase {
  const char* term;
  const char* colorterm;
  bool inside_tmux;
  bool inside_screen;
  escape::TerminalCapabilities expected;  // colours, ech, ech in colour (bce), CSI G and d
};

// Rules the rows pin down. COLORTERM lifts the colours to 24 bits outside GNU screen, and inside
// tmux even when the name is screen-256color, but never while inside screen. Unknown names fall to
// 16 colours with no ech, bce or CSI G/d, yet COLORTERM alone still gives 24 bits. vt100 is the
// only known name without CSI G and d.
const TerminalCase kTerminals[] = {
    {"xterm-256color", "", false, false, {escape::ColourMode::kIndexed256, true, true, true}},
    {"xterm-256color",
     "truecolor",
     false,
     false,
     {escape::ColourMode::kTrueColour, true, true, true}},
    {"xterm", "", false, false, {escape::ColourMode::kAnsi8, true, true, true}},
    {"xterm", "24bit", false, false, {escape::ColourMode::kTrueColour, true, true, true}},
    {"screen", "", false, true, {escape::ColourMode::kAnsi8, false, false, true}},
    {"screen-256color", "", false, true, {escape::ColourMode::kIndexed256, false, false, true}},
    // GNU screen passes COLORTERM on but shows no 24-bit colour; tmux does.
    {"screen.xterm-256color",
     "truecolor",
     false,
     true,
     {escape::ColourMode::kIndexed256, true, false, true}},
    // screen.konsole and its kind claim bce, which GNU screen leaves off by default.
    {"screen.konsole", "", false, true, {escape::ColourMode::kAnsi8, true, false, true}},
    {"screen.mlterm", "", false, false, {escape::ColourMode::kAnsi8, true, false, true}},
    {"screen.vte", "", true, false, {escape::ColourMode::kAnsi8, true, true, true}},
    {"screen-256color",
     "truecolor",
     false,
     false,
     {escape::ColourMode::kIndexed256, false, false, true}},
    {"screen-256color",
     "truecolor",
     true,
     false,
     {escape::ColourMode::kTrueColour, false, false, true}},
    {"screen-256color",
     "truecolor",
     true,
     true,
     {escape::ColourMode::kIndexed256, false, false, true}},
    {"tmux-256color", "", true, false, {escape::ColourMode::kIndexed256, false, false, true}},
    {"tmux-256color",
     "truecolor",
     true,
     false,
     {escape::ColourMode::kTrueColour, false, false, true}},
    {"linux", "", false, false, {escape::ColourMode::kAnsi8, true, true, true}},
    {"vt100", "", false, false, {escape::ColourMode::kAnsi8, false, false, false}},
    {"rxvt-unicode-256color",
     "",
     false,
     false,
     {escape::ColourMode::kIndexed256, true, true, true}},
    {"xterm-direct", "", false, false, {escape::ColourMode::kTrueColour, true, true, true}},
    // No entry: a plain VT100 with 16 colours.
    {"no-such-terminal-anywhere",
     "",
     false,
     false,
     {escape::ColourMode::kAnsi16, false, false, false}},
    {"no-such-terminal-anywhere",
     "truecolor",
     false,
     false,
     {escape::ColourMode::kTrueColour, false, false, false}},
};

// A frame as the lesson draws them: the console's own colours around a
// cyan window, a coloured panel with text in it, a line of one character.
CellGrid lesson_like_frame() {
  // The whole grid first takes the terminal's own attribute, so the frame mixes that with PC
  // colours. Long blank runs in several attributes sit beside text, a run of one non-blank
  // character, and a digit that breaks a blank run. The frame therefore holds both erasable
  // stretches and single written cells.
  CellGrid grid;
  for (int y = 1; y <= 25; ++y) grid.fill_run(1, y, 80, Cell{' ', escape::kTerminalOwnAttribute});
  for (int y = 2; y <= 25; ++y) grid.fill_run(3, y, 75, Cell{' ', 0x3F});
  for (int y = 16; y <= 21; ++y) grid.fill_run(10, y, 61, Cell{' ', 0x5F});
  // The letters follow the column: x = 12 gives 'A' + 12 = 'M', and the row runs to x = 29, 'D'.
  for (int x = 12; x < 30; ++x)
    grid.put(x, 17, Cell{static_cast<std::uint8_t>('A' + x % 26), 0x5F});
  grid.fill_run(20, 8, 40, Cell{'*', 0xB4});
  grid.fill_run(5, 23, 30, Cell{' ', 0x6E});
  grid.put(6, 23, Cell{'9', 0x6E});
  grid.set_cursor(21, 17);
  return grid;
}

TEST(CapabilitiesTest, ChosenFromTheTerminalsDescriptionAndEnvironment) {
  // One default output charset for all cases, so only the capabilities vary between rows.
  const escape::OutputCharset charset;
  for (const TerminalCase& c : kTerminals) {
    const escape::TerminalCapabilities chosen = choose_capabilities(
        describe_terminal(c.term), {c.term, c.colorterm, c.inside_tmux, c.inside_screen});
    EXPECT_EQ(chosen, c.expected) << c.term << " COLORTERM=" << c.colorterm
                                  << (c.inside_tmux ? " in tmux" : "")
                                  << (c.inside_screen ? " in screen" : "");

    // The frame drawn for these capabilities, on an emulator that lacks what
    // the terminal lacks, shows every cell in its colours.
    terminal_test::VirtualTerminal vt(80, 25);
    escape::Renderer renderer(chosen, charset);
    const CellGrid grid = lesson_like_frame();
    vt.feed(terminal_test::as_seen_by(renderer.frame(grid), chosen));
    // first_difference returns an empty string when every cell matches in the chosen colour mode;
    // otherwise its text names the first mismatch in the failure.
    EXPECT_EQ(terminal_test::first_difference(vt, grid, chosen.colours), "") << c.term;
  }
}

// A null name and an empty name both give an unknown description.
TEST(CapabilitiesTest, NoTerminalNameIsAPlainTerminal) {
  EXPECT_FALSE(describe_terminal(nullptr).known);
  EXPECT_FALSE(describe_terminal("").known);
  const TerminalDescription xterm = describe_terminal("xterm-256color");
  EXPECT_TRUE(xterm.known);
  EXPECT_EQ(xterm.colours, 256);
}

// Per the table, an 8-colour description is queried for xterm, under tmux and for vt100. No query
// is made when the colours are already 24-bit, inside GNU screen, or for the linux and
// linux-16color consoles.
TEST(CapabilitiesTest, AskedOnlyWhereAnAnswerCanHelpAndDoesNoHarm) {
  const TerminalCapabilities plain{ColourMode::kAnsi8, true, true, true};
  const TerminalCapabilities direct{ColourMode::kTrueColour, true, true, true};
  const struct {
    const char* term;
    bool inside_tmux;
    bool inside_screen;
    TerminalCapabilities described;
    bool asked;
  } table[] = {
      {"xterm", false, false, plain, true},
      {"tmux-256color", true, false, plain, true},
      {"vt100", false, false, plain, true},
      {"xterm-direct", false, false, direct, false},
      // screen passes a DCS to the terminal outside as text
      {"screen.konsole", false, true, plain, false},
      {"xterm", false, true, plain, false},
      // the Linux console's colours are the PC's
      {"linux", false, false, plain, false},
      {"linux-16color", false, false, plain, false},
  };
  for (const auto& c : table) {
    EXPECT_EQ(worth_asking(c.described, {c.term, "", c.inside_tmux, c.inside_screen}), c.asked)
        << c.term;
  }
}

// Palette entry i is (16i, 255 - 16i, 0), for example i = 1 gives (16, 239, 0), so no entry
// matches a PC colour and any fit must differ from the default mapping.
TEST(CapabilitiesTest, TheAnswersGiveTheBestColoursTheTerminalProves) {
  std::array<escape::Rgb, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    palette[i] = {static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i * 16), 0};
  }
  // The attributes the fits are made for, from the lesson's colours.
  const std::uint8_t attributes[] = {0x6E, 0x61, 0x3F};
  const TerminalCapabilities eight{ColourMode::kAnsi8, true, true, true};
  const TerminalCapabilities indexed{ColourMode::kIndexed256, true, true, true};
  const TerminalCapabilities direct{ColourMode::kTrueColour, true, true, true};
  TerminalCapabilities fitted{ColourMode::kAnsi16, true, true, true};
  fitted.ansi = escape::fit_ansi_colours(attributes, palette);
  // Without a palette told: one fit for every palette terminals ship; with
  // 256 colours, the cube's.
  TerminalCapabilities eight_for_any = eight;
  eight_for_any.ansi = escape::fit_ansi_colours_for_any_palette(attributes, ColourMode::kAnsi8);
  TerminalCapabilities indexed_fitted = indexed;
  indexed_fitted.indexed = escape::fit_indexed_colours(attributes);
  // Going by the case names, the answers read as: device attributes replied, 24 bits proven, 256
  // proven, palette reported. Proven 24 bits win even without device attributes. 256 gives the
  // cube fit. A palette alone gives 16 fitted colours unless the description already had 256. With
  // nothing proven, the fit serves any palette, and a 24-bit description stays as it is.
  const struct {
    const char* name;
    TerminalCapabilities described;
    TerminalAnswers answers;
    TerminalCapabilities expected;
  } table[] = {
      {"no answer", eight, {}, eight_for_any},
      {"device attributes only", eight, {true, false, false, std::nullopt}, eight_for_any},
      {"24-bit", eight, {true, true, true, palette}, direct},
      {"24-bit without the device attributes", indexed, {false, true, false, std::nullopt}, direct},
      {"256", eight, {true, false, true, palette}, indexed_fitted},
      {"16 of its own", eight, {true, false, false, palette}, fitted},
      {"16 of its own, described with 256", indexed, {true, false, false, palette}, indexed_fitted},
      {"described as 24-bit", direct, {true, false, false, palette}, direct},
  };
  for (const auto& c : table) {
    EXPECT_EQ(with_answers(c.described, c.answers, attributes), c.expected) << c.name;
  }
  EXPECT_NE(fitted.ansi, escape::AnsiMapping{}) << "the palette is no PC's";
}

// Every frame moves the cursor with CSI row;column H: a terminal whose
// `cup` is another sequence cannot show the lesson.
TEST(CapabilitiesTest, CursorAddressingIsTheAnsiOneOrNone) {
  // describe_terminal reads the local terminfo database. A name with no entry is reported as a
  // failure rather than passed over, since its answer would prove nothing.
  const struct {
    const char* term;
    bool ansi;
  } table[] = {
      {"xterm-256color", true}, {"linux", true},
      {"screen", true},         {"vt100", true},  // with a delay for tputs: $<5>
      {"vt220-8bit", true},                       // the 8-bit CSI
      {"vt52", false},          {"adm3a", false},
      {"hp2621", false},        {"dumb", false},
  };
  for (const auto& c : table) {
    const TerminalDescription description = describe_terminal(c.term);
    if (!description.known) {
      ADD_FAILURE() << c.term << " has no terminfo entry here";
      continue;
    }
    EXPECT_EQ(description.ansi_cursor_address, c.ansi) << c.term;
  }
}

}  // namespace
}  // namespace terminal
