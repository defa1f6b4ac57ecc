#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/utf8.h"

namespace console {

// Unicode code points of the code page 850 bytes 128 to 255; the one table
// behind both directions of every conversion.
inline constexpr std::array<char32_t, 128> kCp850Upper = {
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0',
    U'\u00E5', U'\u00E7', U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF',
    U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',  // 80-8F
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2',
    U'\u00FB', U'\u00F9', U'\u00FF', U'\u00D6', U'\u00DC', U'\u00F8',
    U'\u00A3', U'\u00D8', U'\u00D7', U'\u0192',  // 90-9F
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1',
    U'\u00AA', U'\u00BA', U'\u00BF', U'\u00AE', U'\u00AC', U'\u00BD',
    U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',  // A0-AF
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u00C1',
    U'\u00C2', U'\u00C0', U'\u00A9', U'\u2563', U'\u2551', U'\u2557',
    U'\u255D', U'\u00A2', U'\u00A5', U'\u2510',  // B0-BF
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C',
    U'\u00E3', U'\u00C3', U'\u255A', U'\u2554', U'\u2569', U'\u2566',
    U'\u2560', U'\u2550', U'\u256C', U'\u00A4',  // C0-CF
    U'\u00F0', U'\u00D0', U'\u00CA', U'\u00CB', U'\u00C8', U'\u0131',
    U'\u00CD', U'\u00CE', U'\u00CF', U'\u2518', U'\u250C', U'\u2588',
    U'\u2584', U'\u00A6', U'\u00CC', U'\u2580',  // D0-DF
    U'\u00D3', U'\u00DF', U'\u00D4', U'\u00D2', U'\u00F5', U'\u00D5',
    U'\u00B5', U'\u00FE', U'\u00DE', U'\u00DA', U'\u00DB', U'\u00D9',
    U'\u00FD', U'\u00DD', U'\u00AF', U'\u00B4',  // E0-EF
    U'\u00AD', U'\u00B1', U'\u2017', U'\u00BE', U'\u00B6', U'\u00A7',
    U'\u00F7', U'\u00B8', U'\u00B0', U'\u00A8', U'\u00B7', U'\u00B9',
    U'\u00B3', U'\u00B2', U'\u25A0', U'\u00A0',  // F0-FF
};

constexpr char32_t cp850_to_unicode(std::uint8_t byte) {
  return byte < 128 ? char32_t{byte} : kCp850Upper[byte - 128];
}

constexpr std::optional<std::uint8_t> unicode_to_cp850(char32_t code_point) {
  if (code_point < 128) return static_cast<std::uint8_t>(code_point);
  for (std::size_t i = 0; i < kCp850Upper.size(); ++i) {
    if (kCp850Upper[i] == code_point) return static_cast<std::uint8_t>(128 + i);
  }
  return std::nullopt;
}

// The Unicode character the PC shows for a code page 850 byte: the bytes
// below 32 and 127 as its symbols, so none reaches a screen as a control.
char32_t pc_glyph(std::uint8_t cp850);

namespace detail {

template <std::size_t N>
struct Utf8Literal {
  // NOLINTNEXTLINE(google-explicit-constructor): a literal operator template needs it implicit
  consteval Utf8Literal(const char (&text)[N]) {
    for (std::size_t i = 0; i < N; ++i) bytes[i] = text[i];
  }
  std::array<char, N> bytes{};
};

template <std::size_t N>
struct Cp850Text {
  std::array<char, N> bytes{};
  std::size_t size = 0;
};

template <Utf8Literal L>
consteval auto encode_cp850() {
  constexpr std::size_t kMax = L.bytes.size();
  Cp850Text<kMax> out{};
  const std::string_view in(L.bytes.data(), kMax - 1);
  std::size_t pos = 0;
  while (pos < in.size()) {
    const char32_t cp = decode_utf8(in, pos);
    const auto byte = unicode_to_cp850(cp);
    if (!byte) throw "character outside code page 850";  // a compile error in a consteval
    out.bytes[out.size++] = static_cast<char>(*byte);
  }
  return out;
}

// Against libc++ the check misses that a constexpr variable is initialised at
// compile time.
template <Utf8Literal L>
inline constexpr auto kEncoded =  // NOLINT(bugprone-dynamic-static-initializers)
    encode_cp850<L>();

}  // namespace detail

// "Tschüss"_cp850: the program's texts stay readable UTF-8 in the source and
// become code page 850 bytes at compile time.
template <detail::Utf8Literal L>
consteval std::string_view operator""_cp850() {
  return {detail::kEncoded<L>.bytes.data(), detail::kEncoded<L>.size};
}

}  // namespace console
