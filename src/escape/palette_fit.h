#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "escape/contrast.h"
#include "escape/palette.h"

namespace escape {

// The ANSI colours for the PC colours, for text and for backgrounds, on a
// terminal whose 16 colours are `palette`, chosen so that every attribute
// in `attributes` (text on background) keeps its light/dark order and the contrast floor
// (escape/contrast.h; where no choice keeps every floor, as much of it as
// the best choice keeps of its worst pair's), then as much of its contrast
// on the PC as the palette allows, then each colour its family
// (escape/colour_family.h: a cyan panel stays cyan, or turns blue before
// grey; brown turns the red of a wrong answer last) and two colours apart.
// On a PC palette every colour stays its namesake.
AnsiMapping fit_ansi_colours(std::span<const std::uint8_t> attributes,
                             const std::array<Rgb, 16>& palette);

// The same for a terminal whose palette is unknown: chosen over every
// palette of `shipped_palettes()` at once, each pair judged by its worst.
// With 8 colours (`mode` kAnsi8) only colours 0 to 7 are sent, and bold
// lights the light text colours.
AnsiMapping fit_ansi_colours_for_any_palette(std::span<const std::uint8_t> attributes,
                                             ColourMode mode);

// The colours of xterm's 256 (from 16 on) for the PC colours: the nearest,
// unless a pair would fall below the contrast floor or short of the PC's own
// where that reaches kEnoughContrast; then the nearest that keeps it.
IndexedColours fit_indexed_colours(std::span<const std::uint8_t> attributes);

}  // namespace escape
