#pragma once

#include <cstdint>
#include <optional>

#include "console/platform.h"
#include "console/scan_codes.h"

namespace terminal {

namespace scan = console::scan;

// Modifiers as xterm encodes them: parameter 1 + the sum of these bits.
struct Modifiers {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;

  static Modifiers from_parameter(int parameter);
};

// A key of the separate block or a function key: no character.
console::KeyEvent function_key(std::uint8_t scan_code, Modifiers modifiers, bool enhanced);

// The key a single byte below 128 stands for: a printable ASCII character
// (US layout scan codes), Enter, Tab, Backspace (BS and DEL), Escape or Ctrl
// with a key.
console::KeyEvent byte_key(std::uint8_t byte);

// A code page 850 character beyond ASCII, typed as text.
console::KeyEvent character_key(std::uint8_t cp850);

// The keypad key of an SS3 sequence in application keypad mode ('p' to 'y',
// 'j' to 'o', 'M', 'X'); nothing for another final byte.
std::optional<console::KeyEvent> keypad_key(char final_byte);

// The same key with Alt held, as ESC before it reports.
console::KeyEvent with_alt(console::KeyEvent key);

}  // namespace terminal
