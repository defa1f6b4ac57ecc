/*
 * Tests Console against a TestPlatform that records each drawn frame with its time and feeds it
 * typed keys; a read past the last typed key throws KeysExhausted. The fixture builds the Console
 * on the platform, and row() reads text off the grid shown last. The tests cover when output
 * appears (nothing at construction, then each write statement as it ends), line reading with its
 * limits, a typed line feed, waiting for Enter, a large paste, every byte value, and numbers in
 * Fixed and Padded widths.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <string>

#include "console/cp850.h"
#include "support/real_values.h"
#include "support/test_platform.h"

namespace console {
namespace {

using test_support::KeysExhausted;
using test_support::plain_key;
using test_support::TestPlatform;
using test_support::text_at;

class ConsoleTest : public testing::Test {
 protected:
  // count characters from column x of row y of the grid the platform showed last.
  std::string row(int x, int y, int count) const { return text_at(platform.shown(), x, y, count); }

  TestPlatform platform;
  Console console{platform};
};

TEST_F(ConsoleTest, StartsWithStandardInputAndOutputOpenAndDrawsNothing) {
  EXPECT_TRUE(platform.frames().empty());
  console.write("A");
  EXPECT_EQ(row(1, 1, 2), "A ");
  platform.type("b\n");
  EXPECT_EQ(console.readln(15), "b") << "nothing pending before the first line";
}

TEST_F(ConsoleTest, ReadsAPromptedNameOfAtMostFifteenCharacters) {
  // The window starts at column 3, row 2, so window position (4, 3) is screen column 6, row 4,
  // where the prompt is expected.
  console.WINDOW(3, 2, 77, 25);
  console.GOTOXY(4, 3);
  console.write("Dein Vorname: "_cp850);
  platform.type("Maximilian-Jürgen\n");
  // The echo shows all 17 typed characters, but readln keeps 15, in code page 850: 'ü' is byte
  // 0x81.
  EXPECT_EQ(console.readln(15), "Maximilian-J\x81rg");
  EXPECT_EQ(row(6, 4, 31), "Dein Vorname: Maximilian-Jürgen");
  console.writeln("Hallo ", 7);
  EXPECT_EQ(row(3, 5, 9), "Hallo 7  ");
  // Enter moved the cursor to window row 4, which writeln filled; it then moved on to window row
  // 5, column 1.
  EXPECT_EQ(console.WHEREY(), 5);
  EXPECT_EQ(console.WHEREX(), 1);
}

// The stars of an animation must come one at a time: each statement is on
// the screen when it returns, and the pause after it shows it.
TEST_F(ConsoleTest, ShowsEachWriteStatementWhenItEnds) {
  for (int star = 1; star <= 3; ++star) {
    console.write("*");
    EXPECT_EQ(row(1, 1, 4), std::string(static_cast<std::size_t>(star), '*') +
                                std::string(static_cast<std::size_t>(4 - star), ' '));
    // cursor_x is one past the last star.
    EXPECT_EQ(platform.shown().cursor_x(), star + 1);
    console.DELAY(88);
  }
  ASSERT_EQ(platform.frames().size(), 3U);
  for (std::size_t star = 1; star <= 3; ++star) {
    const test_support::Frame& frame = platform.frames()[star - 1];
    // Frames come at 0, 88 and 176 ms: each star's frame is stamped before the pause that follows
    // it.
    EXPECT_EQ(frame.at_ms, 88 * (star - 1));
    EXPECT_EQ(text_at(frame.grid, 1, 1, 4), std::string(star, '*') + std::string(4 - star, ' '));
  }
}

TEST_F(ConsoleTest, WritesTheWorkedResultWithItsWidths) {
  console.writeln("G = ", Fixed{test_support::real(115.625L), 2, 2}, " kg");
  // A width narrower than the text is exceeded, not cut: 142.85714286 takes 12 columns although
  // its width is 11. 115.625 rounds to 115.63.
  console.writeln("G = ", Fixed{test_support::real(1000.0L) / 7, 11, 8}, " kg, ", Padded{5, 2},
                  " s");
  EXPECT_EQ(row(1, 1, 16), "G = 115.63 kg   ");
  EXPECT_EQ(row(1, 2, 27), "G = 142.85714286 kg,  5 s  ");
}

TEST_F(ConsoleTest, ALineSplitByATypedLineFeedServesTwoReads) {
  platform.type("ab");
  // plain_key(10) is a line feed typed as a key, and it ends the first line just as Enter does.
  platform.press(plain_key(10));
  platform.type("cd\n");
  EXPECT_EQ(console.readln(15), "ab");
  EXPECT_EQ(console.readln(15), "cd");
  // No keys are left, and the test platform throws rather than wait.
  EXPECT_THROW(console.readln(15), KeysExhausted);
}

TEST_F(ConsoleTest, WaitingForEnterDropsWhateverWasTyped) {
  platform.type("weiter\n12\n");
  // readln() with no count waits for Enter and drops the line, so the next read gets "12".
  console.readln();
  EXPECT_EQ(console.readln(15), "12");
}

// Thousands of keys at once: the first 254 bytes make the line, the reader
// keeps 15 of them, and the next read waits for the keyboard again.
TEST_F(ConsoleTest, APasteOfThousandsOfKeysGivesFifteenCharacters) {
  // A frame for each of thousands of echoes would pile up.
  platform.keep_frames(false);
  std::string paste;
  for (int i = 0; i < 5000; ++i) paste += static_cast<char>('0' + i % 10);
  platform.type(paste + "\n");
  // Only the first 15 digits come back; the rest, Enter included, is gone, so the next read finds
  // no key.
  EXPECT_EQ(console.readln(15), paste.substr(0, 15));
  EXPECT_THROW(console.readln(15), KeysExhausted);
}

TEST_F(ConsoleTest, EveryByteValueTypedComesBackUnchanged) {
  platform.keep_frames(false);
  std::string typed;
  for (int byte = 1; byte < 256; ++byte) {
    // Enter ends the line; Backspace, Ctrl+S, Ctrl+Y, Escape and Ctrl+Z edit it.
    if (byte == 8 || byte == 10 || byte == 13 || byte == 19 || byte == 25 || byte == 26 ||
        byte == 27) {
      continue;
    }
    typed += static_cast<char>(byte);
    platform.press(plain_key(static_cast<std::uint8_t>(byte)));
  }
  // The 248 bytes kept fit within readln(254).
  platform.enter();
  EXPECT_EQ(console.readln(254), typed);
}

}  // namespace
}  // namespace console
