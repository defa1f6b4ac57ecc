/*
 * Turns fuzzer bytes into key events: next reads a token byte modulo 33, and keys maps it to typed
 * text, scan codes, Alt codes or the answer read off the screen, some tokens reading one more
 * byte. Every key is tapped, pressed then released, except the single Alt release that closes an
 * Alt code. ends_lesson_at_evaluation reads the events back to tell whether a plain n comes first.
 */
#include "pupil/key_tokens.h"

#include <array>
#include <cstdio>
#include <string>

#include "console/scan_codes.h"
#include "pupil/lesson_screen.h"
#include "support/pc_keyboard.h"
#include "support/test_platform.h"

namespace pupil {
namespace {

using Keys = std::vector<console::KeyEvent>;

namespace scan = console::scan;

// A press and its release, as a keyboard reports a typed key.
void tap(Keys& keys, console::KeyEvent key) {
  keys.push_back(key);
  key.pressed = false;
  keys.push_back(key);
}

Keys typed(const std::string& text) {
  Keys keys;
  for (const char c : text) tap(keys, test_support::key_for(static_cast<unsigned char>(c)));
  return keys;
}

Keys cp850_key(std::uint8_t byte) {
  Keys keys;
  // A zero byte is typed as '?' instead.
  tap(keys, test_support::plain_key(byte == 0 ? '?' : byte));
  return keys;
}

Keys special(std::uint8_t scan_code, bool enhanced = true) {
  Keys keys;
  tap(keys, test_support::special_key(scan_code, enhanced));
  return keys;
}

// Up, Down, Page Up, Delete, Insert, F1, keypad Enter, keypad /, F12, and
// Alt with F3, which a question reading letters takes for j.
Keys other_special(std::uint8_t which) {
  constexpr std::array<std::uint8_t, 9> kScanCodes = {
      scan::kUp, scan::kDown,  scan::kPageUp,      scan::kDelete, scan::kInsert,
      scan::kF1, scan::kEnter, scan::kKeypadSlash, scan::kF12};
  // which % 10 picks the key: 0 to 8 index kScanCodes and 9 is Alt with F3, so 27 gives 7, keypad
  // /, and 19 gives Alt with F3.
  if (which % 10 == 9) {
    console::KeyEvent alt_f3 = test_support::special_key(scan::kF3, false);
    alt_f3.left_alt = true;
    Keys keys;
    tap(keys, alt_f3);
    return keys;
  }
  const std::uint8_t code = kScanCodes[which % 10];
  // F1 and F12 are sent as not enhanced, the others as enhanced.
  return special(code, code != scan::kF1 && code != scan::kF12);
}

// Holding Alt, the keypad digits of `code`, then releasing Alt.
Keys alt_code(std::uint8_t code) {
  constexpr std::array<std::uint8_t, 10> kKeypad = {
      scan::kInsert,  scan::kEnd,   scan::kDown, scan::kPageDown, scan::kLeft,
      scan::kKeypad5, scan::kRight, scan::kHome, scan::kUp,       scan::kPageUp};
  Keys keys;
  // Each decimal digit picks its keypad key, 0 being Insert: 130 gives End, Down, Insert, each
  // pressed with left Alt, then one Alt release.
  for (const char digit : std::to_string(code)) {
    console::KeyEvent key =
        test_support::special_key(kKeypad[static_cast<std::size_t>(digit - '0')], false);
    key.left_alt = true;
    tap(keys, key);
  }
  console::KeyEvent release = test_support::special_key(scan::kAlt, false);
  release.pressed = false;
  keys.push_back(release);
  return keys;
}

Keys control_key(std::uint8_t which) {
  constexpr std::array<char, 5> kControls = {25, 26, 10, 9, 7};  // ^Y ^Z ^J Tab ^G
  return cp850_key(static_cast<std::uint8_t>(kControls[which % kControls.size()]));
}

Keys right_answer(const console::CellGrid& screen) {
  const auto task = task_on(screen);
  // With no task on the screen, the answer is a bare Enter.
  if (!task) return typed("\r");
  std::array<char, 32> text{};
  // W / p * 100 with two decimals and Enter: W 30 and p 25 give "120.00" followed by CR.
  std::snprintf(text.data(), text.size(), "%.2Lf\r",
                static_cast<long double>(task->W) / task->p * 100.0L);
  return typed(text.data());
}

}  // namespace

std::uint8_t KeyTokens::byte() {
  // Past the end every byte reads as 0, so a token cut short still yields keys.
  return pos_ < size_ ? data_[pos_++] : 0;
}

KeyTokens::Typing KeyTokens::next(const console::CellGrid& screen) {
  constexpr int kTokens = 33;
  const int token = byte() % kTokens;
  // Token 32 is a pause of 1000 ms times the next byte, with no keys: bytes 65 and 3 give 65 % 33
  // = 32 and 3000 ms.
  if (token == kTokens - 1) return {{}, 1000U * byte()};
  return {keys(token, screen)};
}

std::vector<console::KeyEvent> KeyTokens::keys(int token, const console::CellGrid& screen) {
  if (token <= 9) return typed(std::string(1, static_cast<char>('0' + token)));
  switch (token) {
    case 10:
      return typed("\r");
    case 11:
      return typed(".");
    case 12:
      return typed("-");
    case 13:
      return typed(",");
    case 14:
      return typed(" ");
    case 15:
      return typed("e");
    case 16:
      return typed("j");
    case 17:
      return typed("n");
    case 18:
      return typed("N");
    case 19:
      return typed(std::string(1, static_cast<char>('a' + byte() % 26)));
    case 20:
      return typed("\b");
    case 21:
      return typed("\x1b");
    case 22:
      return control_key(byte());
    case 23:
      return special(75);  // Left
    case 24:
      return special(77);  // Right
    case 25:
      return special(71);  // Home
    case 26:
      return special(79);  // End
    case 27:
      return other_special(byte());
    case 28:
      return right_answer(screen);
    case 29:
      return cp850_key(byte());
    case 30:
      return alt_code(byte());
    default:
      // Token 31: a digit from 1 to 3, then Enter.
      return typed(std::string(1, static_cast<char>('1' + byte() % 3)) + "\r");
  }
}

bool ends_lesson_at_evaluation(const std::vector<console::KeyEvent>& keys) {
  for (const console::KeyEvent& key : keys) {
    if (!key.pressed) continue;
    // Releases are passed over; the first pressed key without a character, or enhanced, or with
    // Alt makes the answer unknown and so false.
    if (key.character == 0 || key.enhanced || key.left_alt || key.right_alt) return false;
    if (key.character == 'n' || key.character == 'N') return true;
    // Any other character is passed over, so typing 5 then n still counts as n.
    if (key.character == 'j' || key.character == 'J') return false;
  }
  return false;
}

}  // namespace pupil
