#pragma once

#include "console/cell_grid.h"
#include "harness/terminal_screen.h"
#include "terminal/palette.h"

namespace bench {

// Whether the emulated terminal shows the frame's characters and colours,
// cell by cell, so that a byte count is only taken for output that really
// draws the lesson, its colours sent as `mode` sends them.
bool shows_frame(const TerminalScreen& terminal, const console::CellGrid& grid,
                 terminal::ColourMode mode = terminal::ColourMode::kAnsi16);

// How an emulated terminal shows a colour (a PC colour or
// terminal::kTerminalColour) sent in `mode`, in TerminalScreen's terms.
int colour_code(int colour, terminal::ColourMode mode);

}  // namespace bench
