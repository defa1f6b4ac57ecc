#pragma once

#include <array>
#include <cstdint>

#include "console/colours.h"

namespace escape {

// How colours are sent: the 8 ANSI colours (bold lights the foreground),
// the 16 ANSI colours, the nearest of xterm's 256, or 24-bit RGB.
enum class ColourMode { kAnsi8, kAnsi16, kIndexed256, kTrueColour };

using console::kPcPalette;
using console::Rgb;

// The ANSI colour (0 to 15, 8 to 15 bright) that stands for a PC colour: the
// PC counts blue before red, ANSI red before blue.
constexpr int ansi_colour(int pc_colour) {
  constexpr std::array<int, 8> kHue = {0, 4, 2, 6, 1, 5, 3, 7};
  return kHue[static_cast<std::size_t>(pc_colour & 7)] + (pc_colour & 8);
}

// The ANSI colour (0 to 15) each PC colour is sent as, with 16 colours.
using AnsiColours = std::array<std::uint8_t, 16>;

// Each PC colour as its namesake: exact on a PC palette (the Linux console).
inline constexpr AnsiColours kStandardAnsiColours = [] {
  AnsiColours out{};
  for (int colour = 0; colour < 16; ++colour) {
    out[static_cast<std::size_t>(colour)] = static_cast<std::uint8_t>(ansi_colour(colour));
  }
  return out;
}();

// The ANSI colours a PC colour is sent as where it colours text and where a
// background: apart, a colour can stay readable in both roles (cyan text on
// blue, white text on a cyan panel) on a palette where one colour cannot.
struct AnsiMapping {
  AnsiColours text = kStandardAnsiColours;
  AnsiColours background = kStandardAnsiColours;

  friend bool operator==(const AnsiMapping&, const AnsiMapping&) = default;
};

// The colour every xterm-256 index from 16 on shows.
constexpr Rgb xterm256_rgb(int index) {
  if (index >= 232) {
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
  const int cube = index - 16;
  const auto level = [&kCubeLevels](int step) {
    return static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(step)]);
  };
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

// The colour of xterm's 256 (from 16 on, so the terminal's theme cannot
// change it) nearest to an RGB value.
constexpr int xterm256_index(Rgb rgb) {
  const auto distance = [](Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
  };
  int best = 16;
  for (int index = 17; index < 256; ++index) {
    if (distance(xterm256_rgb(index), rgb) < distance(xterm256_rgb(best), rgb)) best = index;
  }
  return best;
}

// The xterm-256 colour (16 to 255) each PC colour is sent as.
using IndexedColours = std::array<std::uint8_t, 16>;

// Each PC colour as the nearest of them.
inline constexpr IndexedColours kNearestIndexedColours = [] {
  IndexedColours out{};
  for (std::size_t colour = 0; colour < out.size(); ++colour) {
    out[colour] = static_cast<std::uint8_t>(xterm256_index(kPcPalette[colour]));
  }
  return out;
}();

// The console's own attribute at start-up: cells that keep it show in the
// terminal's own foreground and background, whatever its theme.
inline constexpr std::uint8_t kTerminalOwnAttribute = 0x07;

// Stands for the terminal's own colour where a PC colour number would be.
inline constexpr int kTerminalColour = 16;

// The colours an attribute byte shows: bit 7 lights the background.
constexpr int foreground_of(std::uint8_t attribute) {
  return attribute & 0x0F;
}
constexpr int background_of(std::uint8_t attribute) {
  return ((attribute >> 4) & 0x07) | ((attribute & 0x80) != 0 ? 8 : 0);
}

// As foreground_of and background_of, with kTerminalColour for both of the
// terminal's own attribute.
constexpr int shown_foreground(std::uint8_t attribute) {
  return attribute == kTerminalOwnAttribute ? kTerminalColour : foreground_of(attribute);
}
constexpr int shown_background(std::uint8_t attribute) {
  return attribute == kTerminalOwnAttribute ? kTerminalColour : background_of(attribute);
}

}  // namespace escape
