#include "output/frame_check.h"

#include <string>

#include "console/cp850.h"
#include "terminal/charset.h"
#include "terminal/palette.h"

namespace bench {

namespace {

bool shows_colours(const TerminalScreen& terminal, const console::CellGrid& grid, int x, int y) {
  const std::uint8_t attribute = grid.at(x, y).attribute;
  const TerminalScreen::Colours want{terminal::ansi_colour(terminal::foreground_of(attribute)),
                                     terminal::ansi_colour(terminal::background_of(attribute))};
  return terminal.colours_at(x, y) == want;
}

}  // namespace

bool shows_frame(const TerminalScreen& terminal, const console::CellGrid& grid) {
  for (int y = 1; y <= console::kScreenHeight; ++y) {
    std::string row;
    for (int x = 1; x <= console::kScreenWidth; ++x) {
      console::append_utf8(row, terminal::pc_glyph(grid.at(x, y).character));
      if (!shows_colours(terminal, grid, x, y)) return false;
    }
    if (terminal.row_text(y) != row) return false;
  }
  return true;
}

}  // namespace bench
