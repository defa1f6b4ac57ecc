#pragma once

#include <string>

#include "console/cell_grid.h"
#include "escape/palette.h"
#include "harness/virtual_terminal.h"

namespace terminal_test {

// The first cell where the emulated terminal differs from the model in
// character or colours as `mode` sends them, described for a failure
// message; "" when every cell agrees.
std::string first_cell_difference(const VirtualTerminal& vt, const console::CellGrid& grid,
                                  escape::ColourMode mode);

// The same, and the cursor where the model has it.
std::string first_difference(const VirtualTerminal& vt, const console::CellGrid& grid,
                             escape::ColourMode mode);

}  // namespace terminal_test
