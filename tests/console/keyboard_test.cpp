/*
 * Drives Keyboard through a TestPlatform that feeds scripted key events, each a press or a release
 * with an optional due time, to READKEY and KEYPRESSED. A plain key comes back as its byte. A
 * special key comes back as a zero, with its code on the following read. Alt held over keypad keys
 * composes a byte that is delivered when Alt is released. The helpers below build modified and
 * released events, and the platform's keys_left, now_ms and waits show how many events were
 * consumed and whether reading had to wait.
 */
#include "console/keyboard.h"

#include <vector>

#include <gtest/gtest.h>

#include "console/scan_codes.h"
#include "support/test_platform.h"

namespace {

using console::Keyboard;
using console::KeyEvent;
using test_support::KeysExhausted;
using test_support::plain_key;
using test_support::special_key;
using test_support::TestPlatform;

// Overwrites all three modifier flags, so passing false clears a flag the event already carried;
// alt_code relies on this to build the Alt release.
KeyEvent with(KeyEvent event, bool shift, bool ctrl, bool left_alt) {
  event.shift = shift;
  event.ctrl = ctrl;
  event.left_alt = left_alt;
  return event;
}

// Only pressed changes, so the release keeps the scan code and modifiers of the press it ends.
KeyEvent released(KeyEvent event) {
  event.pressed = false;
  return event;
}

namespace scan = console::scan;

class KeyboardTest : public testing::Test {
 protected:
  // Calls READKEY count times in order; a special key takes two of those calls, a zero and then
  // its code.
  std::vector<int> read_keys(int count) {
    std::vector<int> keys;
    for (int i = 0; i < count; ++i) keys.push_back(keyboard.READKEY());
    return keys;
  }
  // Alt held down, the keypad keys pressed and released, Alt let go.
  void alt_code(const std::vector<std::uint8_t>& keypad_scan_codes, bool enhanced = false) {
    // Every keypad press and release keeps left_alt set, which is what makes it part of the code.
    const KeyEvent alt = with(special_key(scan::kAlt, false), false, false, true);
    platform.press(alt);
    for (const std::uint8_t scan_code : keypad_scan_codes) {
      const KeyEvent key = with(special_key(scan_code, enhanced), false, false, true);
      platform.press(key);
      platform.press(released(key));
    }
    // Releasing Alt clears left_alt; the composed byte appears only at this release.
    platform.press(released(with(alt, false, false, false)));
  }

  TestPlatform platform;
  // Members are built in declaration order, so platform exists before Keyboard is handed it.
  Keyboard keyboard{platform};
};

TEST_F(KeyboardTest, PlainKeysAreTheirCharacters) {
  platform.type("Jn1 ü\n\b\x1b\t");
  // Nine reads for nine typed characters: 'ü' arrives as 0x81 and '\n' as 13.
  EXPECT_EQ(read_keys(9), (std::vector<int>{'J', 'n', '1', ' ', 0x81, 13, 8, 27, 9}));
  EXPECT_EQ(platform.keys_left(), 1U);  // the last release
}

TEST_F(KeyboardTest, SpecialKeysAreZeroThenTheirCode) {
  struct Case {
    const char* name;
    KeyEvent event;
    int code;
  };
  const KeyEvent tab = plain_key('\t', 15);
  const KeyEvent keypad_enter = [] {
    KeyEvent e = plain_key(13, 28);
    e.enhanced = true;
    return e;
  }();
  const Case cases[] = {
      {"Up", special_key(scan::kUp), 72},
      {"keypad Enter", keypad_enter, 28},
      {"Shift+Tab", with(tab, true, false, false), 15},
      {"Ctrl+Tab", with(special_key(scan::kTab, false), false, true, false), 148},
      {"Alt+F3", with(special_key(scan::kF3, false), false, false, true), 106},
      {"Shift+F1", with(special_key(scan::kF1, false), true, false, false), 84},
      {"Ctrl+F10", with(special_key(scan::kF10, false), false, true, false), 103},
      {"F11", special_key(scan::kF11, false), 133},
      {"Shift+F12", with(special_key(scan::kF12, false), true, false, false), 136},
      {"Ctrl+F12", with(special_key(scan::kF12, false), false, true, false), 138},
      {"Alt+F11", with(special_key(scan::kF11, false), false, false, true), 139},
      {"Ctrl+Left", with(special_key(scan::kLeft), false, true, false), 115},
      {"Ctrl+Home", with(special_key(scan::kHome), false, true, false), 119},
      {"Ctrl+Delete", with(special_key(scan::kDelete), false, true, false), 147},
      {"Alt+Delete", with(special_key(scan::kDelete), false, false, true), 163},
      {"Alt+1", with(plain_key('1', 2), false, false, true), 120},
      {"Alt+=", with(plain_key('=', 13), false, false, true), 131},
      {"Alt+Enter", with(plain_key(13, 28), false, false, true), 166},
      {"Alt+j", with(plain_key('j', 36), false, false, true), 36},
      {"Ctrl+keypad /", with(special_key(scan::kKeypadSlash), false, true, false), 149},
      {"Alt+keypad /", with(special_key(scan::kKeypadSlash), false, false, true), 164},
      {"Ctrl+keypad *", with(special_key(scan::kKeypadStar, false), false, true, false), 150},
      {"Alt+keypad -", with(special_key(scan::kKeypadMinus, false), false, false, true), 74},
      {"Ctrl+keypad +", with(special_key(scan::kKeypadPlus, false), false, true, false), 78},
      {"Shift+Up", with(special_key(scan::kUp), true, false, false), 72},
  };
  // Each case is pressed and released; the first read gives 0, KEYPRESSED is then true because the
  // second code is pending, and the next read gives it.
  for (const Case& c : cases) {
    platform.press(c.event);
    platform.press(released(c.event));
    EXPECT_EQ(keyboard.READKEY(), 0) << c.name;
    EXPECT_TRUE(keyboard.KEYPRESSED()) << c.name;
    EXPECT_EQ(keyboard.READKEY(), c.code) << c.name;
  }
}

TEST_F(KeyboardTest, RightAltAloneLeavesAPlainKey) {
  KeyEvent at_sign = plain_key('@', 16);
  at_sign.ctrl = true;  // AltGr comes as left Ctrl with right Alt
  at_sign.right_alt = true;
  platform.press(at_sign);
  // Ctrl together with right Alt does not turn '@' into a Ctrl key; the byte is delivered as
  // typed.
  EXPECT_EQ(keyboard.READKEY(), '@');
}

TEST_F(KeyboardTest, AltWithKeypadDigitsComposesACodeOnRelease) {
  alt_code({77, 76});        // 6, 5
  alt_code({72, 79}, true);  // the cursor block's Up and End: 8, 1
  alt_code({81, 80, 79});    // 321 wraps to 65
  EXPECT_EQ(read_keys(3), (std::vector<int>{'A', 'Q', 'A'}));
  // Both composing flags are reset after each Alt release, so one code never leaks into the next.
  EXPECT_FALSE(keyboard.DOINGNUMCHARS);
  EXPECT_EQ(keyboard.DOINGNUMCODE, 0);
}

TEST_F(KeyboardTest, AnAltCodeOfZeroGivesNothing) {
  // The two keypad presses compose a code of zero; every event is consumed and no key is queued.
  alt_code({82, 82});
  EXPECT_FALSE(keyboard.KEYPRESSED());
  EXPECT_FALSE(keyboard.DOINGNUMCHARS);
  EXPECT_EQ(platform.keys_left(), 0U);
}

TEST_F(KeyboardTest, ReleasesAndLoneModifiersAreConsumedWithoutAKey) {
  // Lone modifier presses and a bare release are all swallowed by KEYPRESSED, leaving no events
  // and no key.
  for (const std::uint8_t modifier : {scan::kLeftShift, scan::kRightShift, scan::kCtrl, scan::kAlt,
                                      scan::kCapsLock, scan::kNumLock, scan::kScrollLock}) {
    platform.press(special_key(modifier, false));
  }
  platform.press(released(plain_key('x', 45)));
  EXPECT_FALSE(keyboard.KEYPRESSED());
  EXPECT_EQ(platform.keys_left(), 0U);
}

TEST_F(KeyboardTest, KeypressedMakesOneKeyReadyAndLeavesTheRestQueued) {
  platform.type("ab");
  // Repeated KEYPRESSED keeps the same pending key in SCANCODE; only the press of 'a' was taken,
  // leaving its release and both events of 'b', 3 in all.
  EXPECT_TRUE(keyboard.KEYPRESSED());
  EXPECT_TRUE(keyboard.KEYPRESSED());
  EXPECT_EQ(keyboard.SCANCODE, 'a');
  EXPECT_EQ(platform.keys_left(), 3U);
  EXPECT_EQ(read_keys(2), (std::vector<int>{'a', 'b'}));
}

TEST_F(KeyboardTest, KeysTypedDuringAPauseAreReadAfterItInOrder) {
  // Events are due at 200, 400 and 900 ms; the 1000 ms sleep passes them all, so the reads find
  // them queued in order without a single wait.
  platform.type("x", 200);
  platform.press(special_key(scan::kDown), 400);
  platform.type("y", 900);
  platform.sleep_ms(1000);
  EXPECT_EQ(read_keys(4), (std::vector<int>{'x', 0, 80, 'y'}));
  EXPECT_EQ(platform.now_ms(), 1000U);
  EXPECT_TRUE(platform.waits().empty());
}

TEST_F(KeyboardTest, ReadkeyBlocksUntilTheNextKeyIsDue) {
  // The key is due at 250 ms while the clock is at 0, so KEYPRESSED is false; READKEY waits once,
  // moving the clock to 250, and the next READKEY runs out of events and throws.
  platform.type("j", 250);
  EXPECT_FALSE(keyboard.KEYPRESSED());
  EXPECT_EQ(keyboard.READKEY(), 'j');
  EXPECT_EQ(platform.now_ms(), 250U);
  EXPECT_EQ(platform.waits().size(), 1U);
  EXPECT_THROW(keyboard.READKEY(), KeysExhausted);
}

}  // namespace
