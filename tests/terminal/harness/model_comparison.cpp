/*
 * Compares an emulated terminal's screen cell by cell with the console model's grid and describes
 * the first mismatch for a failure message. Each character is compared with the model's byte
 * mapped through pc_glyph. In true-colour mode colours are compared as RGB against kPcPalette, and
 * otherwise as ANSI indices. The cursor is checked only after every cell has matched.
 */
#include "harness/model_comparison.h"

#include <sstream>

#include "terminal/charset.h"

namespace terminal_test {

using console::Cell;
using console::CellGrid;
using terminal::ansi_colour;
using terminal::background_of;
using terminal::foreground_of;
using terminal::kPcPalette;

std::string first_difference(const VirtualTerminal& vt, const CellGrid& grid,
                             terminal::ColourMode mode) {
  std::ostringstream out;
  // Coordinates run from 1, row by row, so the reported cell is the topmost one and, within that
  // row, the leftmost.
  for (int y = 1; y <= grid.height(); ++y) {
    for (int x = 1; x <= grid.width(); ++x) {
      const Cell cell = grid.at(x, y);
      const int fg = foreground_of(cell.attribute);
      const int bg = background_of(cell.attribute);
      const bool colours_match = mode == terminal::ColourMode::kTrueColour
                                     ? vt.foreground_rgb(x, y) == kPcPalette[fg] &&
                                           vt.background_rgb(x, y) == kPcPalette[bg]
                                     : vt.foreground_index(x, y) == ansi_colour(fg) &&
                                           vt.background_index(x, y) == ansi_colour(bg);
      // The message shows the model's raw byte and attribute beside the terminal's code point in
      // hex; colours are printed as indices even in true-colour mode.
      if (vt.character(x, y) != terminal::pc_glyph(cell.character) || !colours_match) {
        out << "cell (" << x << "," << y << "): byte " << int{cell.character} << " attribute "
            << int{cell.attribute} << ", terminal shows U+" << std::hex
            << static_cast<int>(vt.character(x, y)) << std::dec << " colours "
            << vt.foreground_index(x, y) << "/" << vt.background_index(x, y);
        return out.str();
      }
    }
  }
  if (vt.cursor_x() != grid.cursor_x() || vt.cursor_y() != grid.cursor_y()) {
    out << "cursor at (" << vt.cursor_x() << "," << vt.cursor_y() << "), model has ("
        << grid.cursor_x() << "," << grid.cursor_y() << ")";
  }
  // Empty when every cell and the cursor agree.
  return out.str();
}

}  // namespace terminal_test
