/*
 * Converts a key the page reported into a console key event, with one field for each flag bit.
 */
#include "web/page_key.h"

#include "console/cp850.h"
#include "web/page_bridge.h"

namespace web {

console::KeyEvent page_key(std::int32_t code_point, std::int32_t scan_code, std::int32_t flags) {
  console::KeyEvent key;
  if (code_point > 0) {
    // A code point of 0 or below leaves the character untouched, and one that code page 850 lacks
    // becomes '?'.
    key.character = console::unicode_to_cp850(static_cast<char32_t>(code_point)).value_or('?');
  }
  key.scan_code = static_cast<std::uint8_t>(scan_code & 0xFF);
  key.shift = (flags & key_flag::kShift) != 0;
  key.ctrl = (flags & key_flag::kCtrl) != 0;
  key.left_alt = (flags & key_flag::kLeftAlt) != 0;
  key.right_alt = (flags & key_flag::kRightAlt) != 0;
  key.enhanced = (flags & key_flag::kEnhanced) != 0;
  key.pressed = (flags & key_flag::kReleased) == 0;
  return key;
}

}  // namespace web
