#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace console {

// Unicode code points of the code page 850 bytes 128 to 255; one table serves
// both directions.
extern const std::array<char32_t, 128> kCp850Upper;

char32_t cp850_to_unicode(std::uint8_t byte);
std::optional<std::uint8_t> unicode_to_cp850(char32_t code_point);

// Converts a UTF-8 text to code page 850 bytes ('?' for characters it lacks).
std::string utf8_to_cp850(std::string_view utf8);
std::string cp850_to_utf8(std::string_view cp850);

namespace detail {
template <std::size_t N>
struct Utf8Literal {
  consteval Utf8Literal(const char (&text)[N]);  // NOLINT: implicit by design
  std::array<char, N> bytes{};
};
}  // namespace detail

// "Grüße"_cp850: the program's texts are written in UTF-8 and turned into
// code page 850 bytes at compile time. Yields a view of static storage.
template <detail::Utf8Literal L>
consteval std::string_view operator""_cp850();

}  // namespace console
