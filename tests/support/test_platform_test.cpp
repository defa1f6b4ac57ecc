/*
 * Checks the in-memory TestPlatform against the rules of console::Platform. Typed text becomes
 * press and release pairs of a German PC keyboard in code page 850, and scripted keys arrive only
 * once the virtual clock reaches their due time. The tick and the local date and time follow that
 * clock. The screen is kept as a frame at each wait where it changed. The last test compares a
 * shown grid with an ExpectedScreen through screen_is and reads the failure message.
 */
#include "support/test_platform.h"

#include <gtest/gtest.h>

#include "console/screen.h"

namespace {

using console::KeyEvent;
using test_support::ExpectedScreen;
using test_support::KeysExhausted;
using test_support::screen_is;
using test_support::TestPlatform;

// type queues every key as a press followed by its release, so one typed character yields exactly
// this pair. A missing event gives a default KeyEvent, so the caller's field checks fail instead
// of reading an empty optional.
KeyEvent next_press(TestPlatform& platform) {
  const auto press = platform.poll_key();
  const auto release = platform.poll_key();
  EXPECT_TRUE(press && release && press->pressed && !release->pressed);
  return press.value_or(KeyEvent{});
}

TEST(TestPlatformTest, TypedTextBecomesPressesOfAGermanKeyboard) {
  struct Case {
    const char* text;
    std::uint8_t character, scan_code;
    bool shift, alt_gr;
  };
  // On this layout "y" sits on scan 44 and "Z" on 21. Capitals take Shift, while '@' and backslash
  // take AltGr, which is reported as right_alt. Umlauts and ß are their CP850 bytes. The euro sign
  // has no CP850 byte, so it becomes '?' with scan code 0.
  const Case cases[] = {
      {"a", 'a', 30, false, false},           {"Z", 'Z', 21, true, false},
      {"y", 'y', 44, false, false},           {"1", '1', 2, false, false},
      {"0", '0', 11, false, false},           {".", '.', 52, false, false},
      {"-", '-', 53, false, false},           {" ", ' ', 57, false, false},
      {"ü", 0x81, 26, false, false},          {"ß", 0xE1, 12, false, false},
      {"Ä", 0x8E, 40, true, false},           {"@", '@', 16, false, true},
      {"\\", '\\', 12, false, true},          {"\n", 13, 28, false, false},
      {"\r", 13, 28, false, false},           {"\b", 8, 14, false, false},
      {"\x1b", 27, 1, false, false},          {"\t", 9, 15, false, false},
      {"\xE2\x82\xAC", '?', 0, false, false},  // the euro sign is not in code page 850
  };
  for (const Case& c : cases) {
    // A fresh platform per case keeps any key left from an earlier case out of this poll.
    TestPlatform platform;
    platform.type(c.text);
    const KeyEvent press = next_press(platform);
    EXPECT_EQ(press.character, c.character) << c.text;
    EXPECT_EQ(press.scan_code, c.scan_code) << c.text;
    EXPECT_EQ(press.shift, c.shift) << c.text;
    EXPECT_EQ(press.right_alt, c.alt_gr) << c.text;
    EXPECT_FALSE(press.left_alt || press.enhanced) << c.text;
  }
}

TEST(TestPlatformTest, KeysComeWhenDueAndWaitingMovesTheClockToThem) {
  TestPlatform platform;
  platform.type("a", 100);
  // The key is due at 100 ms while the clock stands at 0. The poll finds nothing, and the wait
  // that follows moves the clock forward to the due time.
  EXPECT_FALSE(platform.poll_key());
  platform.wait_for_key();
  EXPECT_EQ(platform.now_ms(), 100U);
  EXPECT_TRUE(platform.poll_key());
  platform.wait_for_key();  // the release is due already
  EXPECT_EQ(platform.now_ms(), 100U);
  EXPECT_TRUE(platform.poll_key());
  EXPECT_THROW(platform.wait_for_key(), KeysExhausted);
  // The two waits that found a key count, and so does the one that threw.
  EXPECT_EQ(platform.waits().size(), 3U);
}

// The 500 ms slept first shows that each setter counts from the moment it is set. From the tick
// 0xFFFFFF00, a sleep of 512 ms gives 0xFFFFFF00 + 0x200 = 0x1_0000_0100, which truncates to
// 0x100. From 23:59:59.900 the same 512 ms reaches 00:00:00.412 on the next day, and in 2024 that
// is February 29.
TEST(TestPlatformTest, ClocksRunWithTheVirtualTime) {
  TestPlatform platform;
  platform.sleep_ms(500);
  platform.set_tick(0xFFFFFF00U);
  platform.set_local_date(std::chrono::year{2024} / std::chrono::February / 28);
  platform.set_local_time({23, 59, 59, 900});
  EXPECT_EQ(platform.local_time().day, 28);
  platform.sleep_ms(0x200);
  EXPECT_EQ(platform.tick_ms(), 0x100U);  // wrapped past 2^32
  const auto time = platform.local_time();
  EXPECT_EQ(time.hour, 0);
  EXPECT_EQ(time.minute, 0);
  EXPECT_EQ(time.second, 0);
  EXPECT_EQ(time.millisecond, 412);
  EXPECT_EQ(time.year, 2024);
  EXPECT_EQ(time.month, 2);
  EXPECT_EQ(time.day, 29);                 // midnight turned the date, a leap day
  platform.set_local_time({10, 0, 0, 0});  // setting the time keeps the date
  EXPECT_EQ(platform.local_time().day, 29);
}

// Expected frames, traced. The first DELAY paints nothing. DELAY(88) paints with the time taken
// before its pause, which is 10, and the repeat adds only time, to 186. The poll, the SOUND and
// the throwing wait each paint a changed cursor at 186, so SOUND moves no virtual time.
TEST(TestPlatformTest, PaintsTheLatestScreenOncePerWaitWithItsTime) {
  TestPlatform platform;
  console::Screen screen(platform);
  screen.DELAY(10);
  EXPECT_TRUE(platform.frames().empty()) << "nothing handed over, nothing painted";
  screen.CLRSCR();
  screen.GOTOXY(3, 4);
  screen.DELAY(88);
  screen.DELAY(88);  // the same screen: no second frame
  screen.GOTOXY(5, 4);
  EXPECT_FALSE(platform.poll_key());
  screen.GOTOXY(7, 4);
  screen.SOUND(440);
  screen.GOTOXY(9, 4);
  EXPECT_THROW(platform.wait_for_key(), KeysExhausted);
  struct Expected {
    std::uint32_t at_ms;
    int cursor_x;
  };
  const Expected expected[] = {{10, 3}, {186, 5}, {186, 7}, {186, 9}};
  ASSERT_EQ(platform.frames().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(platform.frames()[i].at_ms, expected[i].at_ms) << i;
    EXPECT_EQ(platform.frames()[i].grid.cursor_x(), expected[i].cursor_x) << i;
  }
  // With frames off, the hand-over still updates shown(), so the cleared screen's cursor is
  // visible there while the frame count stays put.
  platform.keep_frames(false);
  screen.CLRSCR();
  screen.DELAY(1);
  EXPECT_EQ(platform.frames().size(), std::size(expected));
  EXPECT_EQ(platform.shown().cursor_x(), 1);
}

// TEXTBACKGROUND(1) over the default foreground gives attribute 0x17 to the five written cells,
// while the rest keep 0x07. The first expectation passes with empty attributes, so an empty list
// leaves colours unchecked.
TEST(TestPlatformTest, AScreenExpectationShowsBothScreensWhenItFails) {
  TestPlatform platform;
  console::Screen screen(platform);
  screen.TEXTBACKGROUND(1);
  screen.write_block({reinterpret_cast<const std::uint8_t*>("Hallo"), 5});
  ExpectedScreen expected{{"Hallo"}, {}, {}, std::pair{6, 1}};
  EXPECT_TRUE(screen_is(platform.shown(), expected));

  expected.text = {"Hello"};
  expected.attributes.assign(25, "N");
  expected.legend = {{'N', 0x07}};
  const auto result = screen_is(platform.shown(), expected);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_NE(message.find("> 1 |Hello"), std::string::npos) << message;
  EXPECT_NE(message.find("> 1 |Hallo"), std::string::npos) << message;
  // The written cells have 0x17 and take the letter A; the unwritten cells have 0x07 and match N.
  EXPECT_NE(message.find("AAAAANNN"), std::string::npos) << message;  // 17h got a letter of its own
  EXPECT_NE(message.find("A=17"), std::string::npos) << message;

  expected.text = {"Hallo"};
  expected.attributes = {};
  // Text and colours now match, so the cursor alone fails the check: expected (1,2) against the
  // real (6,1).
  expected.cursor = std::pair{1, 2};
  EXPECT_FALSE(screen_is(platform.shown(), expected));
}

}  // namespace
