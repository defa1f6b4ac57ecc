#pragma once

#include <cstdint>

// Set-1 scan codes of the PC keyboard: what a key event's scan code holds and,
// for the keys without a character, the code READKEY gives after its 0.
namespace console::scan {

inline constexpr std::uint8_t kEscape = 1;
inline constexpr std::uint8_t kDigit1 = 2;  // the top row: 1 to 9, 0, - and = follow on
inline constexpr std::uint8_t kEquals = 13;
inline constexpr std::uint8_t kBackspace = 14;
inline constexpr std::uint8_t kTab = 15;
inline constexpr std::uint8_t kQ = 16;      // the row Q to ] follows on
inline constexpr std::uint8_t kEnter = 28;  // also keypad Enter, told apart as enhanced
inline constexpr std::uint8_t kCtrl = 29;
inline constexpr std::uint8_t kA = 30;      // the row A to ' follows on
inline constexpr std::uint8_t kGrave = 41;  // ` on a US keyboard, ^ on a German one
inline constexpr std::uint8_t kLeftShift = 42;
inline constexpr std::uint8_t kBackslash = 43;  // # on a German keyboard
inline constexpr std::uint8_t kZ = 44;          // the row Z to / follows on; Y on a German keyboard
inline constexpr std::uint8_t kKeypadSlash = 53;  // enhanced; the same code as /
inline constexpr std::uint8_t kRightShift = 54;
inline constexpr std::uint8_t kKeypadStar = 55;
inline constexpr std::uint8_t kAlt = 56;
inline constexpr std::uint8_t kSpace = 57;
inline constexpr std::uint8_t kCapsLock = 58;
inline constexpr std::uint8_t kF1 = 59;  // F1 to F10 follow on
inline constexpr std::uint8_t kF3 = 61;
inline constexpr std::uint8_t kF10 = 68;
inline constexpr std::uint8_t kNumLock = 69;
inline constexpr std::uint8_t kScrollLock = 70;
// The keypad block; the separate cursor block shares its codes, as enhanced keys.
inline constexpr std::uint8_t kHome = 71;    // keypad 7
inline constexpr std::uint8_t kUp = 72;      // keypad 8
inline constexpr std::uint8_t kPageUp = 73;  // keypad 9
inline constexpr std::uint8_t kKeypadMinus = 74;
inline constexpr std::uint8_t kLeft = 75;  // keypad 4
inline constexpr std::uint8_t kKeypad5 = 76;
inline constexpr std::uint8_t kRight = 77;  // keypad 6
inline constexpr std::uint8_t kKeypadPlus = 78;
inline constexpr std::uint8_t kEnd = 79;       // keypad 1
inline constexpr std::uint8_t kDown = 80;      // keypad 2
inline constexpr std::uint8_t kPageDown = 81;  // keypad 3
inline constexpr std::uint8_t kInsert = 82;    // keypad 0
inline constexpr std::uint8_t kDelete = 83;    // keypad .
inline constexpr std::uint8_t kLessThan = 86;  // the 102-key keyboard's key for < > |
inline constexpr std::uint8_t kF11 = 87;
inline constexpr std::uint8_t kF12 = 88;

}  // namespace console::scan
