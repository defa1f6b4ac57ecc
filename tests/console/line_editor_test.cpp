/*
 * Runs LineEditor::edit on a TEXTREC, with keys scripted on a TestPlatform, and checks the buffer
 * bytes up to input.end, the echo on the painted grid and the cursor. Enter appends CR LF to the
 * line. Left, Right, Home and End move an edit position, and typed bytes overwrite at it.
 * Backspace removes only the last byte, while Escape and Ctrl+Y empty the line. The echo wraps and
 * scrolls inside the active window, and platform.waits records the grid each time the editor waits
 * for a key.
 */
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "console/scan_codes.h"
#include "support/test_platform.h"

namespace console {
namespace {

using test_support::ExpectedScreen;
using test_support::plain_key;
using test_support::screen_is;
using test_support::special_key;
using test_support::TestPlatform;
using test_support::text_at;

using scan::kEnd;
using scan::kHome;
using scan::kLeft;
using scan::kRight;

class LineEditorTest : public testing::Test {
 protected:
  // Edits one line and returns the bytes it leaves in the buffer.
  std::string edit() {
    // Keys are taken from the platform until Enter; when they run out first, edit throws
    // KeysExhausted.
    editor.edit(input);
    // The buffer is handed back with position 0, so a reader starts at the first byte of the line.
    EXPECT_EQ(input.position, 0);
    return {input.buffer.begin(), input.buffer.begin() + input.end};
  }
  void press(std::uint8_t code) { platform.press(special_key(code)); }
  void press_byte(std::uint8_t byte) { platform.press(plain_key(byte)); }
  std::pair<int, int> cursor() const {
    return {screen.grid().cursor_x(), screen.grid().cursor_y()};
  }
  // Reads from the platform's painted grid, so it sees only what was drawn, not the screen's
  // current grid.
  std::string row(int y, int count = 12) const { return text_at(platform.shown(), 1, y, count); }

  TestPlatform platform;
  Screen screen{platform};
  Keyboard keyboard{platform};
  LineEditor editor{screen, keyboard};
  TEXTREC input;
};

TEST_F(LineEditorTest, DeliversTheTypedBytesAndCrLf) {
  platform.type("12,5\n");
  EXPECT_EQ(edit(), "12,5\r\n");
  EXPECT_EQ(row(1), "12,5        ");
  // CR LF in the echo leaves the cursor at column 1 of the next row.
  EXPECT_EQ(cursor(), std::make_pair(1, 2));
}

TEST_F(LineEditorTest, EnterOnAnEmptyLineDeliversOnlyCrLf) {
  platform.type("\n");
  EXPECT_EQ(edit(), "\r\n");
}

TEST_F(LineEditorTest, TypesOverTheLineAfterLeft) {
  platform.type("abc");
  press(kLeft);
  press(kLeft);
  platform.type("x\n");
  // Two Lefts put the position on 'b', which 'x' replaces.
  EXPECT_EQ(edit(), "axc\r\n");
  EXPECT_EQ(row(1), "axc         ");
}

TEST_F(LineEditorTest, TypesOverTheLineAfterHomeAndGrowsPastItsEnd) {
  platform.type("abc");
  press(kHome);
  // From Home, "wxy" overwrites "abc" and 'z' extends the line; Left then End returns the position
  // to the end, after 'z'.
  platform.type("wxyz");
  press(kLeft);
  press(kEnd);
  platform.type("!\n");
  EXPECT_EQ(edit(), "wxyz!\r\n");
}

TEST_F(LineEditorTest, BackspaceWorksOnlyAtTheEndOfTheLine) {
  platform.type("abc");
  press(kLeft);
  platform.type("\b");
  platform.enter();
  // Backspace one byte before the end is ignored, so all of "abc" survives.
  EXPECT_EQ(edit(), "abc\r\n");

  platform.type("abc");
  press(kLeft);
  press(kEnd);
  platform.type("\b");
  // Without Enter, edit runs out of keys; by then the echo on row 2 shows "ab" and the cursor is
  // at column 3.
  EXPECT_THROW(edit(), test_support::KeysExhausted);
  EXPECT_EQ(row(2), "ab          ");
  EXPECT_EQ(cursor(), std::make_pair(3, 2));
}

TEST_F(LineEditorTest, RightEchoesTheNextByteOfTheLine) {
  platform.type("abc");
  press(kHome);
  press(kRight);
  press(kRight);
  platform.type("Z\n");
  EXPECT_EQ(edit(), "abZ\r\n");
}

TEST_F(LineEditorTest, CtrlSIsBackspaceAndKeypadKeysTypeOrEnd) {
  platform.type("ab");
  // Byte 19 removes the last byte as Backspace does.
  press_byte(19);
  press(53);  // keypad /
  press(28);  // keypad Enter
  EXPECT_EQ(edit(), "a/\r\n");
}

TEST_F(LineEditorTest, EscapeBlanksTheEchoFromTheLastByteAndEmptiesTheLine) {
  screen.GOTOXY(5, 3);
  screen.TEXTBACKGROUND(1);
  platform.type("abc");
  press(kHome);
  // Escape is pressed with the position at the start, yet the blanking below covers the echo up to
  // its last byte.
  platform.type("\x1b");
  EXPECT_THROW(edit(), test_support::KeysExhausted);
  // Four cells from column 5 are blank though the line had three bytes, and the cursor returns to
  // where the echo began.
  EXPECT_EQ(text_at(platform.shown(), 5, 3, 4), "    ");
  EXPECT_EQ(platform.shown().at(5, 3).attribute, 0x17);
  EXPECT_EQ(platform.shown().at(7, 3).attribute, 0x17);
  EXPECT_EQ(cursor(), std::make_pair(5, 3));

  platform.enter();
  editor.edit(input);  // a new line, as at the start
  // end 2 means the new line holds only CR LF: the emptied line was not carried over.
  EXPECT_EQ(input.end, 2);
}

TEST_F(LineEditorTest, CtrlYClearsLikeEscape) {
  platform.type("abc");
  press_byte(25);
  platform.type("d\n");
  EXPECT_EQ(edit(), "d\r\n");
}

TEST_F(LineEditorTest, IgnoresCtrlZAndKeysWithoutAnAction) {
  platform.type("ab");
  press_byte(26);
  for (const std::uint8_t code : {scan::kUp, scan::kDown, scan::kDelete, scan::kInsert,
                                  scan::kPageUp, scan::kPageDown, scan::kF1}) {
    press(code);
  }
  // F1 and F11 without the enhanced flag are ignored as well.
  platform.press(special_key(scan::kF1, false));
  platform.press(special_key(133, false));  // F11
  platform.type("c\n");
  EXPECT_EQ(edit(), "abc\r\n");
  EXPECT_EQ(row(1), "abc         ");
}

TEST_F(LineEditorTest, KeepsControlBytesInTheLineAndEchoesThemAsWRITECHARDoes) {
  screen.GOTOXY(4, 1);
  platform.type("a\tb");
  press_byte(7);
  press_byte(10);
  platform.type("c\n");
  // Tab, bell and LF stay in the line. In the echo tab shows as ␉, the bell occupies no cell, and
  // LF moves down a row without returning to column 1, so 'c' lands at column 7; the final CR LF
  // puts the cursor at (1, 3).
  EXPECT_EQ(edit(), "a\tb\a\nc\r\n");
  EXPECT_EQ(text_at(platform.shown(), 4, 1, 4), "a\u2409b ");
  EXPECT_EQ(text_at(platform.shown(), 7, 2, 2), "c ");
  EXPECT_EQ(cursor(), std::make_pair(1, 3));
}

TEST_F(LineEditorTest, DropsThe255thByteWithoutEcho) {
  // The line stops at 254 bytes, so 'y' and 'z' are dropped; 254 echoed bytes fill three 80-column
  // rows and 14 cells of row 4.
  platform.type(std::string(254, 'x') + "yz\n");
  const std::string line = edit();
  EXPECT_EQ(line, std::string(254, 'x') + "\r\n");
  EXPECT_EQ(text_at(platform.shown(), 1, 4, 15), std::string(14, 'x') + " ");
  EXPECT_EQ(cursor(), std::make_pair(1, 5));
}

TEST_F(LineEditorTest, WrapsTheEchoOverTheRowOfAOneRowWindow) {
  // The window is nine cells wide and one row high: '0' to '8' fill columns 10 to 18, then '9'
  // wraps onto column 10 of the same row, over the '0'.
  screen.WINDOW(10, 24, 18, 24);
  platform.type("0123456789\n");
  EXPECT_EQ(edit(), "0123456789\r\n");
  EXPECT_EQ(text_at(platform.shown(), 9, 24, 11), " 912345678 ");
  EXPECT_EQ(cursor(), std::make_pair(10, 24));
}

TEST_F(LineEditorTest, BackspaceAfterAWrapBlanksTheFirstCellOfTheRow) {
  // "abcde" fills row 1 of the five-wide window and 'f' wraps to row 2; both Backspaces blank the
  // first cell of row 2, so 'e' is still shown on row 1 though the line drops it.
  screen.WINDOW(1, 1, 5, 3);
  platform.type("abcdef\b\b\n");
  EXPECT_EQ(edit(), "abcd\r\n");
  EXPECT_TRUE(screen_is(platform.shown(), ExpectedScreen{{"abcde", "", ""}, {}, {}, {{1, 3}}}));
}

TEST_F(LineEditorTest, NothingTypedLeavesTheActiveWindow) {
  screen.WINDOW(3, 2, 7, 3);
  // Thirty-seven bytes in a five-wide, two-row window scroll it, and the last row holds the
  // remaining two; Enter scrolls once more, leaving them on row 2 and the cursor at (3, 3).
  platform.type(std::string(37, 'q') + "\n");
  EXPECT_EQ(edit(), std::string(37, 'q') + "\r\n");
  ExpectedScreen expected{{"", "  qq", ""}, {}, {}, {{3, 3}}};
  EXPECT_TRUE(screen_is(platform.shown(), expected));
}

TEST_F(LineEditorTest, KeysAfterEnterWaitForTheNextLine) {
  // The second Enter is already queued, so the second edit returns at once and no wait is
  // recorded.
  platform.type("ab\n\n");
  EXPECT_EQ(edit(), "ab\r\n");
  EXPECT_EQ(edit(), "\r\n");
  EXPECT_TRUE(platform.waits().empty());
}

// The pupil sees the cursor where the next byte will go whenever the
// editor waits for a key.
TEST_F(LineEditorTest, ShowsTheCursorAtTheEditPositionBeforeEachKey) {
  // Keys are due at 100, 200 and 300 ms, so the editor waits before "ab", before Left and before
  // Enter, and each wait records the cursor at that moment.
  screen.GOTOXY(10, 5);
  platform.type("ab", 100);
  platform.press(special_key(kLeft), 200);
  platform.type("\n", 300);
  EXPECT_EQ(edit(), "ab\r\n");
  const auto& waits = platform.waits();
  ASSERT_EQ(waits.size(), 3U);
  EXPECT_EQ(std::make_pair(waits[0].grid.cursor_x(), waits[0].grid.cursor_y()),
            std::make_pair(10, 5));
  EXPECT_EQ(waits[1].grid.cursor_x(), 12);
  EXPECT_EQ(waits[2].grid.cursor_x(), 11);
}

}  // namespace
}  // namespace console
