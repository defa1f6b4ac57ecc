#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "console/cp850.h"

namespace oracle {

// The code page 850 characters of UTF-8 text read strictly (no overlong
// forms, no surrogates, nothing beyond U+10FFFF): a malformed sequence is
// dropped up to where it went wrong, an unfinished one at the end is dropped,
// and a character code page 850 lacks gives nothing. `string_introducer` is
// set when an 8-bit DCS, SOS, OSC, PM or APC is met (a lone byte, or the
// code point in UTF-8): a terminal's string, which swallows what follows.
inline std::vector<std::uint8_t> strict_utf8_to_cp850(std::string_view text,
                                                      bool* string_introducer = nullptr) {
  const auto introduces_string = [string_introducer](char32_t c) {
    if (string_introducer != nullptr && (c == 0x90 || c == 0x98 || c >= 0x9D) && c <= 0x9F) {
      *string_introducer = true;
    }
  };
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    std::size_t length = 1;
    char32_t cp = lead;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      cp = lead & 0x0F;
      if (lead == 0xE0) low = 0xA0;
      if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      cp = lead & 0x07;
      if (lead == 0xF0) low = 0x90;
      if (lead == 0xF4) high = 0x8F;
    } else if (lead >= 0x80) {
      introduces_string(lead);
      ++i;  // a stray continuation or a lead no character has
      continue;
    }
    std::size_t j = 1;
    for (; j < length && i + j < text.size(); ++j) {
      const auto next = static_cast<std::uint8_t>(text[i + j]);
      if (next < (j == 1 ? low : 0x80) || next > (j == 1 ? high : 0xBF)) break;
      cp = (cp << 6) | (next & 0x3F);
    }
    if (j < length) {
      i += j;  // malformed or unfinished: dropped up to where it stopped
      continue;
    }
    i += length;
    introduces_string(cp);
    if (const auto byte = console::unicode_to_cp850(cp)) out.push_back(*byte);
  }
  return out;
}

}  // namespace oracle
