#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace terminal {

enum class ColourMode { kAnsi16, kTrueColour };

// 24-bit colour only where COLORTERM promises it ("truecolor" or "24bit").
ColourMode colour_mode_from(const char* colorterm);

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The PC text-mode palette, colours 0 to 15 (6 is brown, not dark yellow).
inline constexpr std::array<Rgb, 16> kPcPalette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// The ANSI colour (0 to 15, 8 to 15 bright) that stands for a PC colour: the
// PC counts blue before red, ANSI red before blue.
constexpr int ansi_colour(int pc_colour) {
  constexpr std::array<int, 8> kHue = {0, 4, 2, 6, 1, 5, 3, 7};
  return kHue[static_cast<std::size_t>(pc_colour & 7)] + (pc_colour & 8);
}

// The colours an attribute byte shows: bit 7 lights the background.
constexpr int foreground_of(std::uint8_t attribute) {
  return attribute & 0x0F;
}
constexpr int background_of(std::uint8_t attribute) {
  return ((attribute >> 4) & 0x07) | ((attribute & 0x80) != 0 ? 8 : 0);
}

}  // namespace terminal
