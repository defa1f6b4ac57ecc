#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace escape {

// How each code page 850 byte looks in the terminal's character set. Bytes
// below 32 and 127 become the symbols the PC shows for them, so nothing put
// on the screen can reach the terminal as a control character.
class OutputCharset {
 public:
  // UTF-8, which needs no conversion library.
  OutputCharset();
  // The glyph of each byte in another character set.
  explicit OutputCharset(std::array<std::string, 256> glyphs) : glyphs_(std::move(glyphs)) {}

  [[nodiscard]] std::string_view glyph(std::uint8_t cp850) const { return glyphs_[cp850]; }
  // Code page 850 text in the terminal's character set.
  [[nodiscard]] std::string encode(std::string_view cp850) const;

 private:
  std::array<std::string, 256> glyphs_;
};

}  // namespace escape
