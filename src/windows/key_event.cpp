/*
 * Converts one console input record into the platform's key event, reducing the UTF-16 character
 * to a code page 850 byte and copying the scan code and modifier flags from the record's bit
 * masks.
 */
#include "windows/key_event.h"

#include "console/cp850.h"

namespace windows {
namespace {

bool is_high_surrogate(wchar_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool is_low_surrogate(wchar_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}

std::uint8_t cp850_of(wchar_t c) {
  if (is_high_surrogate(c)) return '?';  // a character far beyond code page 850
  return console::unicode_to_cp850(static_cast<char32_t>(c)).value_or(std::uint8_t{'?'});
}

}  // namespace

std::optional<console::KeyEvent> key_event_from(const INPUT_RECORD& record) {
  if (record.EventType != KEY_EVENT) return std::nullopt;
  const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  const wchar_t character = key.uChar.UnicodeChar;
  // A character beyond the 16-bit range comes as a high then a low surrogate: the high half gives
  // '?', the low half's record is dropped, so the key counts once.
  if (is_low_surrogate(character)) return std::nullopt;
  const DWORD state = key.dwControlKeyState;
  console::KeyEvent event;
  event.character = cp850_of(character);
  event.scan_code = static_cast<std::uint8_t>(key.wVirtualScanCode & 0xFF);
  event.shift = (state & SHIFT_PRESSED) != 0;
  event.ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
  event.left_alt = (state & LEFT_ALT_PRESSED) != 0;
  event.right_alt = (state & RIGHT_ALT_PRESSED) != 0;
  event.enhanced = (state & ENHANCED_KEY) != 0;
  event.pressed = key.bKeyDown != FALSE;
  return event;
}

}  // namespace windows
