#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/scan_codes.h"

namespace console {

// A key of the keyboard and whether Shift is held with it.
struct KeyPosition {
  std::uint8_t scan_code = 0;
  bool shift = false;
};

// Where each printable ASCII character sits on a US keyboard: the layout
// set-1 codes are named by, and the one text that comes without keys (a
// terminal's bytes, a browser's on-screen keyboard) is given.
constexpr std::array<KeyPosition, 128> make_us_key_positions() {
  std::array<KeyPosition, 128> table{};
  const auto row = [&table](std::string_view plain, std::string_view shifted, int first) {
    for (std::size_t i = 0; i < plain.size(); ++i) {
      const auto code = static_cast<std::uint8_t>(static_cast<std::size_t>(first) + i);
      table[static_cast<unsigned char>(plain[i])] = {code, false};
      table[static_cast<unsigned char>(shifted[i])] = {code, true};
    }
  };
  row("1234567890-=", "!@#$%^&*()_+", scan::kDigit1);
  row("qwertyuiop[]", "QWERTYUIOP{}", scan::kQ);
  row("asdfghjkl;'`", "ASDFGHJKL:\"~", scan::kA);
  row("\\zxcvbnm,./", "|ZXCVBNM<>?", scan::kBackslash);
  table[' '] = {scan::kSpace, false};
  return table;
}

inline constexpr auto kUsKeyPositions = make_us_key_positions();

}  // namespace console
