/*
 * Compares an emulated terminal's cells and cursor with a console model's cell grid and describes
 * the first disagreement for a test failure message. first_difference runs first_cell_difference
 * first and looks at the cursor only when every cell agrees, so a cell mismatch always hides a
 * cursor mismatch. Colours are compared as far as the given mode can carry them: exact RGB for
 * true colour, the nearest xterm index for 256 colours, the ANSI index for 16, and only the low
 * three bits of that index for 8.
 */
#include "harness/model_comparison.h"

#include <sstream>

#include "terminal/charset.h"

namespace terminal_test {

using console::Cell;
using console::CellGrid;
using escape::ColourMode;
using escape::kTerminalColour;

namespace {

// Whether one side of a cell shows `wanted` (a PC colour or the terminal's
// own) as the colour mode sends it.
bool shows_colour(const VirtualTerminal& vt, int x, int y, bool background, int wanted,
                  ColourMode mode) {
  const bool own = background ? vt.has_default_background(x, y) : vt.has_default_foreground(x, y);
  // A default colour and a wanted colour match only together: the terminal's own colour must be
  // asked for and shown, and a concrete PC colour never matches a cell left at the default.
  if (wanted == kTerminalColour || own) return wanted == kTerminalColour && own;
  const int index = background ? vt.background_index(x, y) : vt.foreground_index(x, y);
  const escape::Rgb rgb = escape::kPcPalette[static_cast<std::size_t>(wanted)];
  switch (mode) {
    case ColourMode::kTrueColour:
      return (background ? vt.background_rgb(x, y) : vt.foreground_rgb(x, y)) == rgb;
    case ColourMode::kIndexed256:
      return index == escape::xterm256_index(rgb);
    case ColourMode::kAnsi16:
      return index == escape::ansi_colour(wanted);
    case ColourMode::kAnsi8:
      // Eight colours drop the bright bit, so an ANSI index of 12 is expected as 4; brightness is
      // then checked through bold instead.
      return index == (escape::ansi_colour(wanted) & 7);
  }
  return false;
}

}  // namespace

std::string first_cell_difference(const VirtualTerminal& vt, const CellGrid& grid,
                                  ColourMode mode) {
  std::ostringstream out;
  for (int y = 1; y <= grid.height(); ++y) {
    for (int x = 1; x <= grid.width(); ++x) {
      const Cell cell = grid.at(x, y);
      const int fg = escape::shown_foreground(cell.attribute);
      const int bg = escape::shown_background(cell.attribute);
      // Only 8 colours light the foreground with bold.
      const bool bold = mode == ColourMode::kAnsi8 && fg >= 8 && fg < kTerminalColour;
      const bool colours_match = shows_colour(vt, x, y, false, fg, mode) &&
                                 shows_colour(vt, x, y, true, bg, mode) && vt.bold(x, y) == bold;
      // The glyph the PC would draw for the byte, both colours and boldness must all agree; the
      // scan runs row by row and stops at the first cell that fails.
      if (vt.character(x, y) != terminal::pc_glyph(cell.character) || !colours_match) {
        out << "cell (" << x << "," << y << "): byte " << int{cell.character} << " attribute "
            << int{cell.attribute} << ", terminal shows U+" << std::hex
            << static_cast<int>(vt.character(x, y)) << std::dec << " colours "
            << vt.foreground_index(x, y) << "/" << vt.background_index(x, y)
            << (vt.bold(x, y) ? " bold" : "");
        return out.str();
      }
    }
  }
  return "";
}

std::string first_difference(const VirtualTerminal& vt, const CellGrid& grid, ColourMode mode) {
  if (std::string cells = first_cell_difference(vt, grid, mode); !cells.empty()) return cells;
  std::ostringstream out;
  // A matching cursor leaves the stream empty, so "" again means full agreement.
  if (vt.cursor_x() != grid.cursor_x() || vt.cursor_y() != grid.cursor_y()) {
    out << "cursor at (" << vt.cursor_x() << "," << vt.cursor_y() << "), model has ("
        << grid.cursor_x() << "," << grid.cursor_y() << ")";
  }
  return out.str();
}

}  // namespace terminal_test
