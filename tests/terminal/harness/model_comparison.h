#pragma once

#include <string>

#include "console/cell_grid.h"
#include "harness/virtual_terminal.h"
#include "terminal/palette.h"

namespace terminal_test {

// The first cell (or the cursor) where the emulated terminal differs from
// the model, described for a failure message; "" when they agree.
std::string first_difference(const VirtualTerminal& vt, const console::CellGrid& grid,
                             terminal::ColourMode mode);

}  // namespace terminal_test
