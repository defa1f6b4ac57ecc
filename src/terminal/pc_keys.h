#pragma once

#include <cstdint>
#include <optional>

#include "console/platform.h"

namespace terminal {

// Set-1 scan codes of the keys a terminal can report without a character.
namespace scan {
inline constexpr std::uint8_t kEscape = 1;
inline constexpr std::uint8_t kBackspace = 14;
inline constexpr std::uint8_t kTab = 15;
inline constexpr std::uint8_t kEnter = 28;
inline constexpr std::uint8_t kKeypadSlash = 53;
inline constexpr std::uint8_t kKeypadStar = 55;
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10 follow on
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPageUp = 73;
inline constexpr std::uint8_t kKeypadMinus = 74;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kKeypad5 = 76;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kKeypadPlus = 78;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPageDown = 81;
inline constexpr std::uint8_t kInsert = 82;
inline constexpr std::uint8_t kDelete = 83;
inline constexpr std::uint8_t kF11 = 87;
inline constexpr std::uint8_t kF12 = 88;
}  // namespace scan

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
