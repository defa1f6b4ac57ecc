/*
 * Checks the escape-sequence renderer against a virtual terminal that is given each listed
 * terminal's capabilities. The parameterised suite drives a CellGrid model through random changes.
 * It passes every frame the Renderer returns through as_seen_by for the same capabilities and
 * feeds it to the VirtualTerminal. Then first_difference must report that the screen matches the
 * model. A second fixture counts bytes on a plain xterm whose renderer has already drawn one blank
 * frame, so later frames carry only what changed.
 */
#include "escape/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>

#include "harness/model_comparison.h"
#include "harness/terminal_quirks.h"
#include "harness/virtual_terminal.h"

namespace escape {
namespace {

using console::Cell;
using console::CellGrid;
using terminal_test::first_difference;
using terminal_test::VirtualTerminal;

// One random change of the kinds the console layer makes.
void change_randomly(CellGrid& grid, std::mt19937& random) {
  // Both bounds are inclusive, as uniform_int_distribution takes them, so pick(1, 80) can return 1
  // or 80.
  const auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  // Character and attribute are each drawn from every byte value from 0 to 255.
  const Cell cell{static_cast<std::uint8_t>(pick(0, 255)), static_cast<std::uint8_t>(pick(0, 255))};
  // Cases 0 to 7 are one kind of change each, and 8 falls to default, so a random cursor jump is
  // as likely as each of the others.
  switch (pick(0, 8)) {
    case 0:
      grid.put(pick(1, 80), pick(1, 25), cell);
      break;
    case 1:
      // The length is drawn apart from the start, so a start of 70 with a length of 80 asks for
      // more columns than remain.
      grid.fill_run(pick(1, 80), pick(1, 25), pick(1, 80), cell);
      break;
    case 2:
      // The first four picks come from disjoint ranges, 1–40 against 41–80 and 1–12 against 13–25,
      // so each first value is below its partner.
      grid.move_rect(pick(1, 40), pick(1, 12), pick(41, 80), pick(13, 25), -1, cell);
      break;
    case 3: {  // a window's side
      const int x = pick(1, 80);
      // end is drawn from y to 25 after y is fixed, so the segment is never empty; for example, y
      // = 20 gives an end from 20 to 25.
      for (int y = pick(1, 25), end = pick(y, 25); y <= end; ++y) grid.put(x, y, cell);
      break;
    }
    case 4: {  // a window cleared: blanks of one colour, some text on them
      // The blank is a space or byte 0 in the drawn attribute, so runs of both get exercised.
      const Cell blank{pick(0, 1) == 0 ? std::uint8_t{' '} : std::uint8_t{0}, cell.attribute};
      const int x = pick(1, 80);
      // The width is capped at 81 - x so the run ends at column 80 at the latest; for example, x =
      // 75 allows widths 1 to 6.
      const int width = pick(1, 81 - x);
      for (int y = pick(1, 25), end = pick(y, 25); y <= end; ++y) {
        grid.fill_run(x, y, width, blank);
        // One cell in each row gets the drawn character on the blank's attribute, mixing text into
        // a single-coloured run.
        grid.put(pick(x, x + width - 1), y, Cell{cell.character, blank.attribute});
      }
      break;
    }
    case 5: {  // a run up to the next to last column, and the last
      // x stops at 78, so the run that follows covers at least columns 78 and 79.
      const int x = pick(1, 78);
      const int y = pick(1, 25);
      // A length of 80 - x fills columns x to 79 and leaves column 80 to the separate put; the
      // swapped bytes give that last cell a different pair from the run.
      grid.fill_run(x, y, 80 - x, cell);
      grid.put(80, y, Cell{cell.attribute, cell.character});
      break;
    }
    case 6:  // the cursor one step on
      // clamp keeps each step inside 1..80 and 1..25, so a +1 step from column 80 stays at 80.
      grid.set_cursor(std::clamp(grid.cursor_x() + pick(-1, 1), 1, 80),
                      std::clamp(grid.cursor_y() + pick(-1, 1), 1, 25));
      break;
    default:
      grid.set_cursor(pick(1, 80), pick(1, 25));
      break;
  }
}

// The name labels each instantiated test, and the capabilities go both to the renderer and to
// as_seen_by.
struct NamedTerminal {
  const char* name;
  TerminalCapabilities capabilities;
};

// Kinds of terminal as their descriptions set them out; the emulator is
// made to lack what each lacks.
const NamedTerminal kTerminals[] = {
    {"Xterm", {ColourMode::kAnsi16, true, true, true}},
    {"Xterm256", {ColourMode::kIndexed256, true, true, true}},
    {"TrueColour", {ColourMode::kTrueColour, true, true, true}},
    {"ScreenWithoutBce", {ColourMode::kIndexed256, true, false, true}},
    {"TmuxWithoutErase", {ColourMode::kTrueColour, false, false, true}},
    {"Vt100", {ColourMode::kAnsi8, false, false, false}},
    {"LinuxConsole", {ColourMode::kAnsi8, true, true, true}},
};

class RendererTest : public ::testing::TestWithParam<NamedTerminal> {
 protected:
  // Each helper reads the current parameter, so every test body runs once per entry of kTerminals.
  [[nodiscard]] const TerminalCapabilities& terminal() const { return GetParam().capabilities; }
  [[nodiscard]] ColourMode colours() const { return terminal().colours; }
  [[nodiscard]] Renderer renderer() const { return Renderer(terminal(), charset_); }
  // Frames reach the emulator only through as_seen_by for the same capabilities the renderer was
  // built with.
  void feed(VirtualTerminal& vt, const std::string& bytes) const {
    vt.feed(terminal_test::as_seen_by(bytes, terminal()));
  }

  OutputCharset charset_;
};

TEST_P(RendererTest, TerminalShowsTheModelAfterEveryFrameOfRandomChanges) {
  // The model is 80 x 25, so the 100 x 30 run also checks that the renderer leaves the cells
  // outside the model untouched.
  for (const auto& [columns, rows] : {std::pair{80, 25}, std::pair{100, 30}}) {
    VirtualTerminal vt(columns, rows);
    // Leftover text and a cursor that is not at the top left mean the first frame cannot assume a
    // blank screen; invalidate is called before drawing for that reason.
    vt.feed("a shell prompt left over\r\n$ ");
    Renderer renderer = this->renderer();
    renderer.invalidate();
    CellGrid grid;
    // Seeding with the column count makes each size's sequence of changes repeatable.
    std::mt19937 random(static_cast<std::uint32_t>(columns));
    for (int frame = 0; frame < 300; ++frame) {
      // Frames 0, 10, 20 and so on take up to 200 changes, and the rest 1 to 8, so both large and
      // small differences get rendered.
      const int changes = std::uniform_int_distribution<int>(1, frame % 10 == 0 ? 200 : 8)(random);
      for (int i = 0; i < changes; ++i) change_randomly(grid, random);
      feed(vt, renderer.frame(grid));
      ASSERT_EQ(first_difference(vt, grid, colours()), "")
          << "frame " << frame << " in a terminal of " << columns << " x " << rows;
    }
    // Rows up to 25 are checked from column 81 and later rows from column 1, each cell for a space
    // in default colours; in the 80 x 25 run the loop checks nothing.
    for (int y = 1; y <= rows; ++y) {
      for (int x = y <= 25 ? 81 : 1; x <= columns; ++x) {
        ASSERT_EQ(vt.character(x, y), U' ') << x << "," << y;
        ASSERT_TRUE(vt.has_default_colours(x, y)) << x << "," << y;
      }
    }
  }
}

TEST_P(RendererTest, RedrawsEverythingAfterInvalidate) {
  VirtualTerminal vt(80, 25);
  Renderer renderer = this->renderer();
  CellGrid grid;
  grid.fill_run(1, 1, 80, Cell{0xB1, 0x1E});
  grid.put(80, 25, Cell{'x', 0xCF});
  feed(vt, renderer.frame(grid));
  // The grid is unchanged, so without invalidate the next frame would be empty, as
  // SendsOnlyWhatChanged shows for an unchanged grid.
  vt.feed("\x1b[0m\x1b[2Jgarbage");  // the terminal lost its contents
  renderer.invalidate();
  feed(vt, renderer.frame(grid));
  EXPECT_EQ(first_difference(vt, grid, colours()), "");
}

// Each test's suffix is the terminal's name.
INSTANTIATE_TEST_SUITE_P(Terminals, RendererTest, ::testing::ValuesIn(kTerminals),
                         [](const auto& test) { return std::string(test.param.name); });

// Byte counts of frames on a terminal that already shows a blank screen.
class RendererBytesTest : public ::testing::Test {
 protected:
  // Drawing the empty grid once means renderer_ counts the blank screen as already shown, so
  // frame_size measures only later changes.
  RendererBytesTest() { static_cast<void>(renderer_.frame(grid_)); }

  // Each call renders a frame and takes it as shown, so consecutive calls measure successive
  // differences.
  std::size_t frame_size() { return renderer_.frame(grid_).size(); }

  OutputCharset charset_;
  static constexpr TerminalCapabilities kXterm{ColourMode::kAnsi16, true, true, true};
  Renderer renderer_{kXterm, charset_};
  CellGrid grid_;
};

TEST_F(RendererBytesTest, SendsOnlyWhatChanged) {
  // This is a fresh renderer, so its first frame is a whole screen; 25 rows of 80 cells plus CR LF
  // come to 2050 bytes, and the bound allows 70 more.
  Renderer renderer(kXterm, charset_);
  grid_.fill_run(1, 5, 80, Cell{'-', 0x3F});
  EXPECT_LT(renderer.frame(grid_).size(), 2120u)
      << "a whole screen: a byte per cell and CR LF per row";

  EXPECT_EQ(renderer.frame(grid_), "") << "nothing changed";

  grid_.put(40, 12, Cell{'A', 0x07});
  EXPECT_LE(renderer.frame(grid_).size(), 40u) << "one cell: a move, the glyph, the cursor back";

  grid_.set_cursor(2, 1);
  // A cursor move alone should need only a position sequence.
  EXPECT_LE(renderer.frame(grid_).size(), 8u) << "only the cursor moved";
}

TEST_F(RendererBytesTest, ClearsAWindowByErasing) {
  // 24 rows of 75 spaces make 1800 cells, and a budget of under 8 bytes a row rules out sending
  // them one by one.
  for (int y = 2; y <= 25; ++y) grid_.fill_run(3, y, 75, Cell{' ', 0x3F});
  EXPECT_LT(frame_size(), 24u * 8) << "an erase and a line feed per row";
  // 70 copies of one byte: the bound allows three bytes a glyph plus 12 for positioning.
  grid_.fill_run(4, 3, 70, Cell{0xCD, 0x3F});
  EXPECT_LT(frame_size(), 70u * 3 + 12) << "a line of one character: its glyphs and a move";
}

TEST_F(RendererBytesTest, AStarWhereTheCursorIsIsItsGlyphAlone) {
  // After this frame the star sits at 9 and the cursor at 10.
  grid_.put(9, 5, Cell{'*', 0x3E});
  grid_.set_cursor(10, 5);
  static_cast<void>(frame_size());
  // A star at the cursor with the cursor one step on is what printing a character does, so the
  // frame is that byte alone.
  grid_.put(10, 5, Cell{'*', 0x3E});
  grid_.set_cursor(11, 5);
  EXPECT_EQ(renderer_.frame(grid_), "*");
}

TEST_F(RendererBytesTest, ReSendsAShortGapInsteadOfJumpingIt) {
  CellGrid base;
  base.fill_run(1, 5, 80, Cell{'-', 0x3F});
  // Each call starts a new renderer on the same drawn base row, so the frames differ only in where
  // b lands.
  const auto frame_size = [&](int second_x) {
    Renderer renderer(kXterm, charset_);
    CellGrid grid = base;
    static_cast<void>(renderer.frame(grid));
    grid.put(10, 5, Cell{'a', 0x3F});
    grid.put(second_x, 5, Cell{'b', 0x3F});
    grid.set_cursor(second_x + 1, 5);
    return renderer.frame(grid).size();
  };
  // With a at 10 and b at 12, the unchanged column 11 is sent again rather than jumped, so it
  // costs one byte over the adjacent case.
  EXPECT_EQ(frame_size(12), frame_size(11) + 1) << "one unchanged cell costs one byte";
  // With b at 60, the 49 unchanged cells between are skipped by a move that costs fewer than 10
  // extra bytes.
  EXPECT_LT(frame_size(60), frame_size(11) + 10) << "a long gap is jumped";
}

}  // namespace
}  // namespace escape
