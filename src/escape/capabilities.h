#pragma once

#include "escape/palette.h"

namespace escape {

// How frames may be drawn on a terminal.
struct TerminalCapabilities {
  ColourMode colours = ColourMode::kAnsi16;
  bool erase_characters = false;  // CSI n X erases blanks in the terminal's own colours
  bool erase_in_colour = false;   // ... and in any colour (back-colour-erase)
  bool column_row_moves = false;  // CSI n G and CSI n d move the cursor

  friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

}  // namespace escape
