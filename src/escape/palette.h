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

// The colour of xterm's 256 (from 16 on, so the terminal's theme cannot
// change it) nearest to an RGB value.
int xterm256_index(Rgb rgb);

// The colour every xterm-256 index from 16 on shows.
Rgb xterm256_rgb(int index);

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
