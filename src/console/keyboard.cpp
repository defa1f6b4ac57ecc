#include "console/keyboard.h"

#include <array>

#include "console/scan_codes.h"

namespace console {

namespace {

// Codes of the keypad block's keys (Home to Delete) with Ctrl held.
constexpr std::array<std::uint8_t, 13> CTRLKEYPADKEYS = {119, 141, 132, 142, 115, 143, 116,
                                                         78,  117, 145, 118, 146, 147};

bool is_modifier_alone(std::uint8_t scan_code) {
  switch (scan_code) {
    case scan::kCtrl:
    case scan::kLeftShift:
    case scan::kRightShift:
    case scan::kAlt:
    case scan::kCapsLock:
    case scan::kNumLock:
    case scan::kScrollLock:
      return true;
    default:
      return false;
  }
}

// The keypad digit a scan code stands for while Alt is held, or -1 (keypad
// minus and plus lie among them).
int alt_code_digit(std::uint8_t scan_code) {
  constexpr std::array<int, 12> kDigits = {7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0};
  if (scan_code < scan::kHome || scan_code > scan::kInsert) return -1;
  return kDigits[static_cast<std::size_t>(scan_code - scan::kHome)];
}

bool alt_held(const KeyEvent& event) {
  return event.left_alt || event.right_alt;
}

// F1-F10 are moved by 25, 35 and 45 with Shift, Ctrl and Alt; F11 and F12
// count up from 133 in pairs.
std::uint8_t function_key_code(const KeyEvent& event) {
  const int rank = alt_held(event) ? 3 : event.ctrl ? 2 : event.shift ? 1 : 0;
  const int scan_code = event.scan_code;
  if (scan_code <= scan::kF10)
    return static_cast<std::uint8_t>(scan_code + (rank == 0 ? 0 : 15 + 10 * rank));
  return static_cast<std::uint8_t>(133 + (scan_code - scan::kF11) + 2 * rank);
}

bool is_function_key(std::uint8_t scan_code) {
  return (scan_code >= scan::kF1 && scan_code <= scan::kF10) || scan_code == scan::kF11 ||
         scan_code == scan::kF12;
}

// The top row 1 to = moves to 120 to 131 with Alt.
std::uint8_t alt_code(std::uint8_t scan_code) {
  if (scan_code >= scan::kDigit1 && scan_code <= scan::kEquals) {
    return static_cast<std::uint8_t>(scan_code + 118);
  }
  switch (scan_code) {
    case scan::kEnter:
      return 166;
    case scan::kKeypadSlash:
      return 164;
    case scan::kDelete:
      return 163;
    default:
      return scan_code;
  }
}

std::uint8_t ctrl_code(std::uint8_t scan_code) {
  if (scan_code >= scan::kHome && scan_code <= scan::kDelete) {
    return CTRLKEYPADKEYS[scan_code - scan::kHome];
  }
  switch (scan_code) {
    case scan::kTab:
      return 148;
    case scan::kKeypadSlash:
      return 149;
    case scan::kKeypadStar:
      return 150;
    default:
      return scan_code;
  }
}

// The code of a special key: its scan code changed by Alt, Ctrl and Shift.
std::uint8_t REMAPSCANCODE(const KeyEvent& event) {
  if (is_function_key(event.scan_code)) return function_key_code(event);
  if (alt_held(event)) return alt_code(event.scan_code);
  if (event.ctrl) return ctrl_code(event.scan_code);
  return event.scan_code;
}

}  // namespace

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
  if (event.character == '\t' && event.shift) return make_ready(scan::kTab, true);
  return make_ready(event.character, false);
}

bool Keyboard::release(const KeyEvent& event) {
  if (event.scan_code != scan::kAlt || !DOINGNUMCHARS) return false;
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
