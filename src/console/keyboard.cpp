#include "console/keyboard.h"

#include <array>

namespace console {

namespace {

constexpr std::uint8_t kAltScanCode = 56;

bool is_modifier_alone(std::uint8_t scan_code) {
  switch (scan_code) {
    case 29:  // Ctrl
    case 42:  // left Shift
    case 54:  // right Shift
    case 56:  // Alt
    case 58:  // Caps Lock
    case 69:  // Num Lock
    case 70:  // Scroll Lock
      return true;
    default:
      return false;
  }
}

// The keypad digit a scan code stands for while Alt is held, or -1; 74 and
// 78 are keypad minus and plus.
int alt_code_digit(std::uint8_t scan_code) {
  constexpr std::array<int, 12> kDigits = {7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0};
  if (scan_code < 71 || scan_code > 82) return -1;
  return kDigits[static_cast<std::size_t>(scan_code - 71)];
}

bool alt_held(const KeyEvent& event) {
  return event.left_alt || event.right_alt;
}

// F1-F10 are moved by 25, 35 and 45 with Shift, Ctrl and Alt; F11 and F12
// count up from 133 in pairs.
std::uint8_t function_key_code(const KeyEvent& event) {
  const int rank = alt_held(event) ? 3 : event.ctrl ? 2 : event.shift ? 1 : 0;
  const int scan_code = event.scan_code;
  if (scan_code <= 68)
    return static_cast<std::uint8_t>(scan_code + (rank == 0 ? 0 : 15 + 10 * rank));
  return static_cast<std::uint8_t>(133 + (scan_code - 87) + 2 * rank);
}

bool is_function_key(std::uint8_t scan_code) {
  return (scan_code >= 59 && scan_code <= 68) || scan_code == 87 || scan_code == 88;
}

std::uint8_t alt_code(std::uint8_t scan_code) {
  if (scan_code >= 2 && scan_code <= 13) return static_cast<std::uint8_t>(scan_code + 118);
  switch (scan_code) {
    case 28:
      return 166;
    case 53:
      return 164;
    case 83:
      return 163;
    default:
      return scan_code;
  }
}

std::uint8_t ctrl_code(std::uint8_t scan_code) {
  if (scan_code >= 71 && scan_code <= 83) return CTRLKEYPADKEYS[scan_code - 71];
  switch (scan_code) {
    case 15:
      return 148;
    case 53:
      return 149;
    case 55:
      return 150;
    default:
      return scan_code;
  }
}

}  // namespace

std::uint8_t REMAPSCANCODE(const KeyEvent& event) {
  if (is_function_key(event.scan_code)) return function_key_code(event);
  if (alt_held(event)) return alt_code(event.scan_code);
  if (event.ctrl) return ctrl_code(event.scan_code);
  return event.scan_code;
}

Keyboard::Keyboard(Platform& platform) : platform_(platform) {}

std::uint8_t Keyboard::READKEY() {
  while (!KEYPRESSED()) platform_.wait_for_key();
  if (SPECIALKEY) {
    SPECIALKEY = false;
    return 0;
  }
  const std::uint8_t key = SCANCODE;
  SCANCODE = 0;
  return key;
}

bool Keyboard::KEYPRESSED() {
  if (SCANCODE != 0) return true;
  while (const auto event = platform_.poll_key()) {
    if (decode(*event)) return true;
  }
  return false;
}

bool Keyboard::decode(const KeyEvent& event) {
  if (!event.pressed) return release(event);
  if (is_modifier_alone(event.scan_code)) return false;
  if (alt_held(event)) {
    const int digit = alt_code_digit(event.scan_code);
    if (digit >= 0) {
      DOINGNUMCODE = static_cast<std::uint8_t>((DOINGNUMCODE * 10 + digit) % 256);
      DOINGNUMCHARS = true;
      return false;
    }
  }
  if (event.character == 0 || event.enhanced || event.left_alt) {
    return make_ready(REMAPSCANCODE(event), true);
  }
  if (event.character == '\t' && event.shift) return make_ready(15, true);
  return make_ready(event.character, false);
}

bool Keyboard::release(const KeyEvent& event) {
  if (event.scan_code != kAltScanCode || !DOINGNUMCHARS) return false;
  const std::uint8_t code = DOINGNUMCODE;
  DOINGNUMCHARS = false;
  DOINGNUMCODE = 0;
  return make_ready(code, false);
}

bool Keyboard::make_ready(std::uint8_t code, bool special) {
  // A code of 0 cannot be told from "no key": it gives nothing.
  if (code == 0) return false;
  SCANCODE = code;
  SPECIALKEY = special;
  return true;
}

}  // namespace console
