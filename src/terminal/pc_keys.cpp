/*
 * Builds PC key events from what the terminal decoder makes of its input: single bytes, xterm
 * modifier parameters, SS3 keypad final bytes and an Alt prefix. Every event starts from key(),
 * which sets only the character and scan code. The other helpers add modifier flags on top, and
 * ASCII characters take their scan codes from the US layout table.
 */
#include "terminal/pc_keys.h"

#include <array>

#include "console/us_keyboard.h"

namespace terminal {
namespace {

using console::KeyPosition;
constexpr const auto& kAscii = console::kUsKeyPositions;

console::KeyEvent key(std::uint8_t character, std::uint8_t scan_code) {
  console::KeyEvent event;
  event.character = character;
  event.scan_code = scan_code;
  return event;
}

console::KeyEvent ctrl_key(std::uint8_t character, char on_key) {
  // The scan code is that of the key held with Ctrl, looked up by its ASCII character in the US
  // table.
  console::KeyEvent event = key(character, kAscii[static_cast<unsigned char>(on_key)].scan_code);
  event.ctrl = true;
  return event;
}

}  // namespace

Modifiers Modifiers::from_parameter(int parameter) {
  // xterm sends 1 plus the bit sum, so 0 or 1 means none; 6 gives bits 5, Shift and Ctrl.
  const int bits = parameter > 1 ? parameter - 1 : 0;
  return {.shift = (bits & 1) != 0, .alt = (bits & 2) != 0, .ctrl = (bits & 4) != 0};
}

console::KeyEvent function_key(std::uint8_t scan_code, Modifiers modifiers, bool enhanced) {
  console::KeyEvent event = key(0, scan_code);
  event.shift = modifiers.shift;
  event.left_alt = modifiers.alt;
  event.ctrl = modifiers.ctrl;
  event.enhanced = enhanced;
  return event;
}

console::KeyEvent byte_key(std::uint8_t byte) {
  switch (byte) {
    case 0x00:
      return ctrl_key(0, '2');  // Ctrl+Space and Ctrl+@ both send NUL
    case 0x08:
    case 0x7F:
      return key(8, scan::kBackspace);
    case 0x09:
      return key(9, scan::kTab);
    case 0x0D:
      return key(13, scan::kEnter);
    case 0x1B:
      return key(27, scan::kEscape);
    case 0x1C:
      return ctrl_key(byte, '\\');
    case 0x1D:
      return ctrl_key(byte, ']');
    case 0x1E:
      return ctrl_key(byte, '6');
    case 0x1F:
      return ctrl_key(byte, '-');
    default:
      break;
  }
  // The remaining control bytes are Ctrl with a letter: 0x01 gives Ctrl+A, 0x1A gives Ctrl+Z.
  if (byte < 0x20) return ctrl_key(byte, static_cast<char>('a' + byte - 1));
  // Masking keeps the index below 128 even for a byte above 127; the table also says whether the
  // character needs Shift.
  const KeyPosition position = kAscii[byte & 0x7F];
  console::KeyEvent event = key(byte, position.scan_code);
  event.shift = position.shift;
  return event;
}

console::KeyEvent character_key(std::uint8_t cp850) {
  return key(cp850, 0);
}

std::optional<console::KeyEvent> keypad_key(char final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y') {
    // Keypad 0 to 9 share their scan codes with the cursor block.
    constexpr std::array<std::uint8_t, 10> kDigits = {
        scan::kInsert,  scan::kEnd,   scan::kDown, scan::kPageDown, scan::kLeft,
        scan::kKeypad5, scan::kRight, scan::kHome, scan::kUp,       scan::kPageUp};
    // 'p' stands for keypad 0, so 'u' gives '5' with the Keypad5 scan code.
    return key(static_cast<std::uint8_t>('0' + final_byte - 'p'),
               kDigits[static_cast<std::size_t>(final_byte - 'p')]);
  }
  console::KeyEvent event;
  switch (final_byte) {
    case 'M':
      event = key(13, scan::kEnter);
      // Keypad Enter and slash are marked enhanced, unlike the other keypad keys here.
      event.enhanced = true;
      return event;
    case 'o':
      event = key('/', scan::kKeypadSlash);
      event.enhanced = true;
      return event;
    case 'j':
      return key('*', scan::kKeypadStar);
    case 'k':
      return key('+', scan::kKeypadPlus);
    case 'm':
      return key('-', scan::kKeypadMinus);
    case 'n':
      // Keypad '.' and the VT220 comma both take the Delete scan code.
      return key('.', scan::kDelete);
    case 'l':  // the VT220's keypad comma
      return key(',', scan::kDelete);
    case 'X':  // keypad '=' of some terminals; the PC has none
      return key('=', kAscii['='].scan_code);
    default:
      return std::nullopt;
  }
}

console::KeyEvent with_alt(console::KeyEvent key) {
  key.left_alt = true;
  return key;
}

}  // namespace terminal
