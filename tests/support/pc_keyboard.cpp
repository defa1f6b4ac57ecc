/*
 * Turns a code point into the key press that types it on a German layout. The singles table is
 * checked first, then each row's plain, shifted and AltGr strings in that order. A row hit's scan
 * code is the row's first scan code plus the index: 'W' sits at index 1 of the second row's
 * shifted string, giving kQ+1 with Shift.
 */
#include "support/pc_keyboard.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/cp850.h"
#include "console/scan_codes.h"

namespace test_support {

namespace {

namespace scan = console::scan;

struct KeyPosition {
  std::uint8_t scan_code;
  bool shift;
  bool alt_gr;
};

struct Row {
  std::uint8_t first_scan_code;
  std::u32string_view plain;
  std::u32string_view shifted;
  // Blanks fill the gaps before later AltGr characters, so a blank here never stands for a key.
  std::u32string_view alt_gr;  // blank where the key has no AltGr character
};

// The German layout, row by row; each character sits at first_scan_code + index.
constexpr std::array<Row, 4> kRows = {{
    {scan::kDigit1, U"1234567890ß´", U"!\"§$%&/()=?`", U" ²³   {[]}\\ "},
    {scan::kQ, U"qwertzuiopü+", U"QWERTZUIOPÜ*", U"@          ~"},
    {scan::kA, U"asdfghjklöä", U"ASDFGHJKLÖÄ", U""},
    {scan::kZ, U"yxcvbnm,.-", U"YXCVBNM;:_", U"      µ"},
}};

struct Single {
  char32_t code_point;
  KeyPosition position;
};

// Keys outside the four contiguous rows, including space, which the rows' blank padding could not
// give.
constexpr std::array<Single, 11> kSingles = {{
    {U'^', {scan::kGrave, false, false}},
    {U'°', {scan::kGrave, true, false}},
    {U'#', {scan::kBackslash, false, false}},
    {U'\'', {scan::kBackslash, true, false}},
    {U'<', {scan::kLessThan, false, false}},
    {U'>', {scan::kLessThan, true, false}},
    {U'|', {scan::kLessThan, false, true}},
    {U' ', {scan::kSpace, false, false}},
    {U'\t', {scan::kTab, false, false}},
    {U'\x1b', {scan::kEscape, false, false}},
    {U'\b', {scan::kBackspace, false, false}},
}};

std::optional<KeyPosition> find_in_row(const Row& row, char32_t code_point) {
  const auto at = [&](std::u32string_view keys, bool shift,
                      bool alt_gr) -> std::optional<KeyPosition> {
    const auto index = keys.find(code_point);
    // A space is never looked up in a row, because the blanks in the AltGr strings would otherwise
    // match it.
    if (code_point == U' ' || index == std::u32string_view::npos) return std::nullopt;
    return KeyPosition{static_cast<std::uint8_t>(row.first_scan_code + index), shift, alt_gr};
  };
  // The first match wins, so a character found unshifted is never typed with Shift or AltGr.
  if (auto found = at(row.plain, false, false)) return found;
  if (auto found = at(row.shifted, true, false)) return found;
  return at(row.alt_gr, false, true);
}

std::optional<KeyPosition> find_key(char32_t code_point) {
  for (const Single& single : kSingles) {
    if (single.code_point == code_point) return single.position;
  }
  for (const Row& row : kRows) {
    if (auto found = find_in_row(row, code_point)) return found;
  }
  return std::nullopt;
}

}  // namespace

console::KeyEvent key_for(char32_t code_point) {
  console::KeyEvent event;
  // Both line ends give the same Enter press: character 13 with the Enter scan code.
  if (code_point == U'\n' || code_point == U'\r') {
    event.character = 13;
    event.scan_code = scan::kEnter;
    return event;
  }
  // A character with no key keeps its code page 850 byte but leaves the scan code and modifiers at
  // their defaults; '@' lies at index 0 of the second row's AltGr string, so it gives kQ with Ctrl
  // and right Alt.
  event.character = console::unicode_to_cp850(code_point).value_or('?');
  if (const auto key = find_key(code_point)) {
    event.scan_code = key->scan_code;
    event.shift = key->shift;
    // Windows reports AltGr as left Ctrl with right Alt.
    event.ctrl = key->alt_gr;
    event.right_alt = key->alt_gr;
  }
  return event;
}

}  // namespace test_support
