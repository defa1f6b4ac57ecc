#pragma once

#include "console/cell_grid.h"
#include "harness/terminal_screen.h"

namespace bench {

// Whether the emulated terminal shows the frame's characters and colours,
// cell by cell, so that a byte count is only taken for output that really
// draws the lesson.
bool shows_frame(const TerminalScreen& terminal, const console::CellGrid& grid);

}  // namespace bench
