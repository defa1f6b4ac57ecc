#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "escape/palette.h"

namespace escape {

// Relative luminance (0 black to 1 white) and the contrast ratio of two
// colours (1 to 21), as the web's accessibility guidelines define them.
double relative_luminance(Rgb colour);
double contrast_ratio(Rgb a, Rgb b);

// The ANSI colours for the PC colours on a terminal whose 16 colours are
// `palette`, chosen so that every attribute in `attributes` (text on
// background) keeps its light/dark order and at least 2:1 (or the PC's own
// contrast, where that is less), then as much of its contrast on the PC as
// the palette allows, each colour as near its PC colour as that leaves room
// for. On a PC palette every colour stays its namesake.
AnsiColours fit_ansi_colours(std::span<const std::uint8_t> attributes,
                             const std::array<Rgb, 16>& palette);

}  // namespace escape
