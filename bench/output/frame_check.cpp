#include "output/frame_check.h"

#include <string>

#include "console/cp850.h"
#include "terminal/charset.h"

namespace bench {

bool shows_frame(const TerminalScreen& terminal, const console::CellGrid& grid) {
  for (int y = 1; y <= console::kScreenHeight; ++y) {
    std::string row;
    for (int x = 1; x <= console::kScreenWidth; ++x) {
      console::append_utf8(row, terminal::pc_glyph(grid.at(x, y).character));
    }
    if (terminal.row_text(y) != row) return false;
  }
  return true;
}

}  // namespace bench
