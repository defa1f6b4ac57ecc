/*
 * Tests key_event_from, which turns a console INPUT_RECORD into a console::KeyEvent or into no
 * event for records that give no key. A KeyEvent holds the character as its code page 850 byte,
 * the scan code, and the pressed and modifier flags. Helpers build records and expected events,
 * and a table of cases compares the two by equality.
 */
#include "windows/key_event.h"

#include <gtest/gtest.h>

#include "console/cp850.h"

namespace windows {
namespace {

// Leaves the virtual key code at zero, so the cases depend only on the scan code, the UTF-16
// character and the control key state.
INPUT_RECORD key_record(bool down, WORD scan_code, wchar_t character, DWORD state) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = down ? TRUE : FALSE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualScanCode = scan_code;
  record.Event.KeyEvent.uChar.UnicodeChar = character;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

// Sets only the character and the scan code. The release case sets pressed to false, so every
// other case relies on the defaults meaning pressed with no modifier.
console::KeyEvent key(std::uint8_t character, std::uint8_t scan_code) {
  console::KeyEvent event;
  event.character = character;
  event.scan_code = scan_code;
  return event;
}

TEST(KeyEventTest, ConsoleRecordsBecomePcKeys) {
  struct Case {
    INPUT_RECORD record;
    console::KeyEvent expected;
    const char* why;
  };
  // Takes the event by value, lets the lambda set the flags that one case adds, and returns the
  // changed copy.
  auto with = [](console::KeyEvent event, auto change) {
    change(event);
    return event;
  };
  const Case cases[] = {
      {key_record(true, 0x1E, L'a', 0), key('a', 0x1E), "a letter"},
      {key_record(true, 0x28, L'\u00E4', 0), key(0x84, 0x28),
       "an umlaut as its code page 850 byte"},
      {key_record(true, 0, L'\u00DF', 0), key(0xE1, 0), "typed by a terminal, without scan code"},
      {key_record(true, 0x12, L'\u20AC', 0), key('?', 0x12),
       "the euro sign is not in code page 850"},
      {key_record(true, 0x48, 0, ENHANCED_KEY),
       with(key(0, 0x48), [](auto& e) { e.enhanced = true; }), "Up from the cursor block"},
      {key_record(true, 0x48, 0, 0), key(0, 0x48), "Up as wine reports it, not enhanced"},
      {key_record(true, 0x3D, 0, LEFT_ALT_PRESSED),
       with(key(0, 0x3D), [](auto& e) { e.left_alt = true; }), "Alt+F3"},
      {key_record(true, 0x10, L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED),
       with(key('@', 0x10),
            [](auto& e) {
              e.right_alt = true;
              e.ctrl = true;
            }),
       "AltGr+Q on a German keyboard"},
      {key_record(true, 0x0F, L'\t', SHIFT_PRESSED | CAPSLOCK_ON | NUMLOCK_ON),
       with(key('\t', 0x0F), [](auto& e) { e.shift = true; }),
       "Shift+Tab; the lock lights count not"},
      {key_record(true, 0x2C, 26, RIGHT_CTRL_PRESSED),
       with(key(26, 0x2C), [](auto& e) { e.ctrl = true; }), "Ctrl+Z"},
      {key_record(false, 0x38, L'A', 0), with(key('A', 0x38), [](auto& e) { e.pressed = false; }),
       "the release of Alt after an Alt code"},
  };
  for (const Case& c : cases) {
    const auto event = key_event_from(c.record);
    // An ASSERT inside the loop ends the test at the first case without an event, and why names
    // that case.
    ASSERT_TRUE(event.has_value()) << c.why;
    EXPECT_EQ(*event, c.expected) << c.why;
  }
}

TEST(KeyEventTest, OtherRecordsAndSecondHalvesGiveNothing) {
  INPUT_RECORD mouse{};
  mouse.EventType = MOUSE_EVENT;
  EXPECT_FALSE(key_event_from(mouse).has_value());
  INPUT_RECORD resize{};
  resize.EventType = WINDOW_BUFFER_SIZE_EVENT;
  EXPECT_FALSE(key_event_from(resize).has_value());

  // An emoji comes as two halves: one key, shown as '?'.
  const auto first = key_event_from(key_record(true, 0, 0xD83D, 0));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->character, '?');
  // The low half that follows gives no event, so one emoji counts as one key.
  EXPECT_FALSE(key_event_from(key_record(true, 0, 0xDE00, 0)).has_value());
}

}  // namespace
}  // namespace windows
