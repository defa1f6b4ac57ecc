#pragma once

#include <array>
#include <span>

#include "escape/palette.h"

namespace escape {

// A terminal's 16 colours as it ships them, in ANSI order.
struct ShippedPalette {
  const char* terminal;
  std::array<Rgb, 16> colours;
};

// The default palettes of the terminals pupils meet, for a terminal that
// does not tell its own: each source is named beside its table.
std::span<const ShippedPalette> shipped_palettes();

}  // namespace escape
