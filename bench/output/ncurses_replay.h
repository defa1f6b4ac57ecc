#pragma once

#include <cstddef>
#include <vector>

#include "console/cell_grid.h"
#include "escape/palette.h"

namespace bench {

struct NcursesBytes {
  std::size_t setup = 0;         // newterm and the colour pairs, before any frame
  std::size_t frames = 0;        // the refreshes of all frames
  std::size_t wrong_frames = 0;  // frames an emulated terminal did not show as drawn
};

// Draws each frame with ncurses into a pseudo-terminal, one refresh per
// frame, and counts the bytes it writes. The colours as `mode` has them: the
// 8 ANSI colours and bold on xterm, the 16 ANSI colours or the nearest of
// 256 on xterm-256color, RGB on xterm-direct2; the terminal's own colours
// where the lesson never coloured.
NcursesBytes ncurses_bytes(const std::vector<console::CellGrid>& frames,
                           escape::ColourMode mode = escape::ColourMode::kAnsi16);

}  // namespace bench
