/*
 * Drives a Screen over a TestPlatform and checks the grid, the cursor and what the platform was
 * shown. Window calls take 1-based coordinates counted from the active window's corner. The
 * fixture's cursor() and at() read absolute screen positions from the grid, so tests can check
 * both kinds. Text reaches the screen as raw bytes through write_block, where CR, LF, BS and BEL
 * act as control bytes rather than glyphs. A block write reaches the platform as a frame only when
 * DELAY runs, and DELAY also advances the platform clock.
 */
#include "console/screen.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_platform.h"

namespace {

using console::Cell;
using console::Screen;
using test_support::ExpectedScreen;
using test_support::screen_is;
using test_support::TestPlatform;
using test_support::text_at;

class ScreenTest : public testing::Test {
 protected:
  // Reinterprets the characters as unsigned bytes so the block writer gets the exact byte values,
  // including control bytes such as 0x07 and 0x08.
  void write(std::string_view text) {
    screen.write_block({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
  }
  // Ends with CR then LF: CR returns to the window's left column, and LF moves down, which scrolls
  // the window when the cursor is on its bottom row.
  void writeln(std::string_view text) {
    write(text);
    write("\r\n");
  }
  // Fills every row of the screen with its own letter, so moved rows show.
  void fill_rows() {
    for (int y = 1; y <= 25; ++y) {
      screen.GOTOXY(1, static_cast<std::uint8_t>(y));
      // The last cell would scroll the whole screen.
      write(std::string(y == 25 ? 79 : 80, static_cast<char>('A' + y - 1)));
    }
  }
  // Absolute screen position from the grid, unlike WHEREX and WHEREY, which count from the
  // window's corner; after WINDOW(3,2,77,25) and GOTOXY(5,6) this gives (7,7).
  std::pair<int, int> cursor() const {
    return {screen.grid().cursor_x(), screen.grid().cursor_y()};
  }
  const Cell& at(int x, int y) const { return screen.grid().at(x, y); }

  // Declared before screen because members are built in declaration order and screen is handed
  // this platform when it is constructed.
  TestPlatform platform;
  Screen screen{platform};
};

TEST_F(ScreenTest, StartsOnTheWholeScreenInTheConsolesColoursWithoutDrawing) {
  EXPECT_EQ(screen.WINDMINX, 1U);
  EXPECT_EQ(screen.WINDMINY, 1U);
  EXPECT_EQ(screen.WINDMAXX, 80U);
  EXPECT_EQ(screen.WINDMAXY, 25U);
  // 0x07 puts background 0 in bits 4-6 and text colour 7 in the low four bits.
  EXPECT_EQ(screen.TEXTATTR, 0x07);
  EXPECT_EQ(cursor(), std::make_pair(1, 1));
  EXPECT_TRUE(platform.frames().empty());
}

TEST_F(ScreenTest, WindowRejectsCornersOutOfOrderOrBeyondTheScreen) {
  screen.WINDOW(3, 2, 77, 25);
  screen.GOTOXY(5, 6);
  struct Case {
    std::uint8_t x1, y1, x2, y2;
  };
  // Each case breaks one rule: bottom row 26, right column 81, left after right, top below bottom,
  // column 0, row 0. Every one must leave the earlier window and cursor untouched.
  for (const Case c : {Case{3, 2, 77, 26}, Case{3, 2, 81, 25}, Case{10, 2, 9, 25},
                       Case{3, 9, 77, 8}, Case{0, 1, 80, 25}, Case{1, 0, 80, 25}}) {
    screen.WINDOW(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(screen.WINDMINX, 3U);
    EXPECT_EQ(screen.WINDMINY, 2U);
    EXPECT_EQ(screen.WINDMAXX, 77U);
    EXPECT_EQ(screen.WINDMAXY, 25U);
    // GOTOXY(5,6) in the window whose corner is (3,2) lands on absolute (3+5-1, 2+6-1) = (7,7).
    EXPECT_EQ(cursor(), std::make_pair(7, 7));
  }
}

TEST_F(ScreenTest, WindowMovesTheCursorToItsFirstCellAndKeepsTheScreen) {
  write("Hallo");
  // A one-row window on row 24, columns 10 to 70; the cursor jumps to its top-left cell, while the
  // text already written stays.
  screen.WINDOW(10, 24, 70, 24);
  EXPECT_EQ(cursor(), std::make_pair(10, 24));
  EXPECT_EQ(screen.WHEREX(), 1);
  EXPECT_EQ(screen.WHEREY(), 1);
  EXPECT_EQ(text_at(screen.grid(), 1, 1, 5), "Hallo");
  EXPECT_EQ(platform.shown(), screen.grid());
}

TEST_F(ScreenTest, GotoxyStaysInsideTheWindow) {
  screen.WINDOW(10, 24, 70, 24);
  // The window is 70-10+1 = 61 columns wide, so column 62 is out of range and ignored; column 61
  // maps to 10+61-1 = 70.
  screen.GOTOXY(62, 1);
  EXPECT_EQ(cursor(), std::make_pair(10, 24));
  screen.GOTOXY(61, 1);
  EXPECT_EQ(cursor(), std::make_pair(70, 24));
  EXPECT_EQ(screen.WHEREX(), 61);
  // Column 0, row 0 and row 2 of a one-row window are all out of range, so the cursor stays at
  // (70,24).
  for (const auto& [x, y] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 2}}) {
    screen.GOTOXY(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y));
    EXPECT_EQ(cursor(), std::make_pair(70, 24));
  }
}

TEST_F(ScreenTest, ColourOperationsFollowTheirBitRules) {
  struct Case {
    std::uint8_t background, colour, attribute;
  };
  // TEXTATTR keeps the text colour's low four bits and bit 7, and puts the background's low three
  // bits in bits 4-6. For example, colour 143 (0x8F) on background 4 gives 0x8F|0x40 = 0xCF,
  // colour 20 (0x14) loses bit 4 and becomes 0x04, and background 11 counts as 11&7 = 3.
  for (const Case c : {Case{4, 143, 0xCF}, Case{3, 132, 0xB4}, Case{11, 15, 0x3F},
                       Case{1, 20, 0x14}, Case{0, 7, 0x07}}) {
    screen.TEXTBACKGROUND(c.background);
    screen.TEXTCOLOR(c.colour);
    EXPECT_EQ(screen.TEXTATTR, c.attribute) << int{c.background} << " " << int{c.colour};
  }
  screen.TEXTCOLOR(0x8E);
  screen.TEXTBACKGROUND(0xFD);  // only the low three bits count; foreground and bit 7 stay
  // 0x8E from TEXTCOLOR plus 0xFD&7 = 5 in bits 4-6 gives 0x8E|0x50 = 0xDE.
  EXPECT_EQ(screen.TEXTATTR, 0xDE);
}

TEST_F(ScreenTest, ColourChangesLeaveWhatIsOnTheScreen) {
  write("x");
  screen.TEXTCOLOR(14);
  screen.TEXTBACKGROUND(1);
  // The cell keeps the 0x07 it was written with, so colour changes apply only to what is written
  // after them.
  EXPECT_EQ(at(1, 1), (Cell{'x', 0x07}));
}

TEST_F(ScreenTest, ClrscrPaintsOnlyTheActiveWindow) {
  fill_rows();
  screen.WINDOW(3, 2, 5, 4);
  // Background 4 and colour 15 give 0x4F, the R of the legend.
  screen.TEXTBACKGROUND(4);
  screen.TEXTCOLOR(15);
  screen.GOTOXY(2, 2);
  screen.CLRSCR();
  // CLRSCR moves the cursor to the window's first cell, whatever GOTOXY set before it.
  EXPECT_EQ(cursor(), std::make_pair(3, 2));
  ExpectedScreen expected;
  expected.text = {
      "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
      "BB   BBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBBB",
      "CC   CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC",
      "DD   DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD",
      "EEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEE",
      "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
      "GGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGG",
      "HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH",
      "IIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIII",
      "JJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJ",
      "KKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKK",
      "LLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLL",
      "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM",
      "NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN",
      "OOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOO",
      "PPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPP",
      "QQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQ",
      "RRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRR",
      "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",
      "TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT",
      "UUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUU",
      "VVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVV",
      "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW",
      "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
      "YYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY ",
  };
  expected.attributes.assign(25, "N");
  expected.attributes[1] = expected.attributes[2] = expected.attributes[3] = "NNRRRN";  // rows 2-4
  expected.legend = {{'N', 0x07}, {'R', 0x4F}};
  EXPECT_TRUE(screen_is(platform.shown(), expected));
}

TEST_F(ScreenTest, ControlBytesMoveTheCursorWithoutWriting) {
  screen.WINDOW(3, 2, 77, 25);
  // BEL writes nothing and leaves the cursor at (5,2) after "ab"; the alerts check at the end
  // shows that it does not sound either.
  write("ab\x07");
  EXPECT_EQ(cursor(), std::make_pair(5, 2));
  write("\x08\x08\x08");
  EXPECT_EQ(cursor(), std::make_pair(3, 2));  // never left of the window, never a row up
  // LF moves down one row but keeps the column.
  write("\n");
  EXPECT_EQ(cursor(), std::make_pair(3, 3));
  write("cd\n");
  // "cd" written from (3,3) ends at (5,3), and LF keeps column 5.
  EXPECT_EQ(cursor(), std::make_pair(5, 4));
  write("\r");
  EXPECT_EQ(cursor(), std::make_pair(3, 4));
  EXPECT_EQ(text_at(screen.grid(), 3, 2, 2), "ab");
  // The third cell stays blank because no control byte leaves a glyph.
  EXPECT_EQ(text_at(screen.grid(), 3, 3, 3), "cd ");
  EXPECT_EQ(platform.alerts(), 0);
}

TEST_F(ScreenTest, AFullRowWrapsToTheNextRowAndALineWriteLeavesAnEmptyRow) {
  screen.WINDOW(3, 2, 77, 25);
  const std::string row(75, '*');
  // 75 characters fill the window's 77-3+1 = 75 columns exactly, so the cursor wraps to the next
  // row at once.
  write(row);
  EXPECT_EQ(screen.WHEREX(), 1);
  EXPECT_EQ(screen.WHEREY(), 2);
  // The row fills window row 2 and wraps to row 3, then CR LF moves on to row 4, leaving window
  // row 3 (absolute row 4) empty.
  writeln(row);
  EXPECT_EQ(screen.WHEREX(), 1);
  EXPECT_EQ(screen.WHEREY(), 4);
  EXPECT_EQ(text_at(screen.grid(), 3, 3, 75), row);
  EXPECT_EQ(text_at(screen.grid(), 3, 4, 75), std::string(75, ' '));
}

// The rows A to Y of fill_rows after the window (3,2)-(77,25) scrolled up one
// row: outside its columns nothing moved.
const std::vector<std::string> kRowsScrolledInTheWindow = {
    "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA",
    "BBCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCBBB",
    "CCDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDCCC",
    "DDEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEEDDD",
    "EEFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEEE",
    "FFGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGGFFF",
    "GGHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHGGG",
    "HHIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIIHHH",
    "IIJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJJIII",
    "JJKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKKJJJ",
    "KKLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLLKKK",
    "LLMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMLLL",
    "MMNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNMMM",
    "NNOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOOONNN",
    "OOPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPPOOO",
    "PPQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQQPPP",
    "QQRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRQQQ",
    "RRSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSRRR",
    "SSTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTSSS",
    "TTUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUUTTT",
    "UUVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVVUUU",
    "VVWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWVVV",
    "WWXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXWWW",
    "XXYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYXXX",
    "YY                                                                           YY ",
};

TEST_F(ScreenTest, TheBottomRightCellScrollsTheWindowAtOnce) {
  fill_rows();
  screen.WINDOW(3, 2, 77, 25);
  screen.TEXTBACKGROUND(1);
  // Window column 75, row 24 is absolute (77,25), the window's bottom-right cell.
  screen.GOTOXY(75, 24);
  write("#");
  // Writing that cell scrolls the window immediately: the # rises to row 24, and the cursor sits
  // at the start of the new bottom row.
  EXPECT_EQ(cursor(), std::make_pair(3, 25));
  ExpectedScreen expected;
  expected.text = kRowsScrolledInTheWindow;
  expected.text[23].replace(76, 1, "#");
  expected.attributes.assign(25, "N");
  expected.attributes[23] = std::string(76, 'N') + "BN";
  // The bottom row opened by the scroll is blank across the window's 75 columns in the current
  // attribute 0x17, background 1 with colour 7, while columns 1-2 and 78-80 keep their old cells.
  expected.attributes[24] = "NN" + std::string(75, 'B') + "N";
  expected.legend = {{'N', 0x07}, {'B', 0x17}};
  EXPECT_TRUE(screen_is(platform.shown(), expected));
}

TEST_F(ScreenTest, ALineWriteOnTheBottomRowScrollsOnlyTheWindowsColumns) {
  fill_rows();
  screen.WINDOW(3, 2, 77, 25);
  // Window row 24 is absolute (3,25), the window's bottom-left cell, so the LF scrolls only
  // columns 3-77.
  screen.GOTOXY(1, 24);
  writeln("");
  ExpectedScreen expected;
  expected.text = kRowsScrolledInTheWindow;
  expected.cursor = {3, 25};
  EXPECT_TRUE(screen_is(platform.shown(), expected));
}

TEST_F(ScreenTest, AOneRowWindowOverwritesItsRowInsteadOfScrolling) {
  screen.WINDOW(10, 24, 70, 24);
  std::string text;
  // 62 digits of 0123456789 repeating, one more than the window's 61 columns.
  for (int i = 0; i < 62; ++i) text += static_cast<char>('0' + i % 10);
  writeln(text);
  EXPECT_EQ(cursor(), std::make_pair(10, 24));
  // Character 62 (digit 61%10 = 1) wrapped to the row's start without scrolling and overwrote the
  // 0; CR LF then returned the cursor to (10,24).
  EXPECT_EQ(text_at(screen.grid(), 10, 24, 61), "1" + text.substr(1, 60));
  // Row 23 stays blank, which shows that nothing scrolled up.
  EXPECT_EQ(text_at(screen.grid(), 1, 23, 80), std::string(80, ' '));
}

TEST_F(ScreenTest, ABlockWriteShowsAtTheNextPauseWithTheCursorAfterIt) {
  screen.WINDOW(1, 1, 80, 25);
  screen.DELAY(10);
  const auto before = platform.frames().size();
  write("Guten Tag\r\nPaul");
  EXPECT_EQ(platform.frames().size(), before) << "painted only when the program waits";
  // The next DELAY sends exactly one frame, carrying the grid and its cursor.
  screen.DELAY(10);
  ASSERT_EQ(platform.frames().size(), before + 1);
  EXPECT_EQ(text_at(platform.frames().back().grid, 1, 2, 4), "Paul");
  // After "Paul" on row 2 the cursor is at column 5.
  EXPECT_EQ(platform.frames().back().grid.cursor_x(), 5);
  EXPECT_EQ(platform.frames().back().grid.cursor_y(), 2);
  EXPECT_EQ(platform.shown(), screen.grid());
}

TEST_F(ScreenTest, DelayAdvancesTheClockAndSoundAlertsWhateverTheFrequency) {
  screen.DELAY(1000);
  screen.SOUND(4000);
  screen.DELAY(65535);
  screen.SOUND(80);
  screen.NOSOUND();
  // 1000 + 65535 = 66535 ms; each SOUND counts one alert and NOSOUND counts none.
  EXPECT_EQ(platform.now_ms(), 66535U);
  EXPECT_EQ(platform.alerts(), 2);
}

}  // namespace
