#pragma once

#include "console/platform.h"

namespace test_support {

// The key press a pupil makes on a German PC keyboard to type `code_point`:
// its code page 850 byte, its set-1 scan code and the modifiers it needs.
// '\n' and '\r' are each one Enter, '\b' Backspace, '\t' Tab, '\x1b' Escape.
// A character the keyboard has no key for comes with scan code 0; one
// outside code page 850 as '?'.
console::KeyEvent key_for(char32_t code_point);

}  // namespace test_support
