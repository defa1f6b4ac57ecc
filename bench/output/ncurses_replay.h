#pragma once

#include <cstddef>
#include <vector>

#include "console/cell_grid.h"

namespace bench {

struct NcursesBytes {
  std::size_t setup = 0;         // newterm and the colour pairs, before any frame
  std::size_t frames = 0;        // the refreshes of all frames
  std::size_t wrong_frames = 0;  // frames an emulated terminal did not show as drawn
};

// Draws each frame with ncurses (xterm-256color, the 16 PC colours as the
// 16 ANSI colours, one refresh per frame) into a pseudo-terminal and counts
// the bytes it writes.
NcursesBytes ncurses_bytes(const std::vector<console::CellGrid>& frames);

}  // namespace bench
