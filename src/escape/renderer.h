#pragma once

#include <array>
#include <string>

#include "console/cell_grid.h"
#include "escape/capabilities.h"
#include "escape/output_charset.h"
#include "escape/palette.h"
#include "escape/row_painter.h"

namespace escape {

// Turns the screen model into the bytes that bring the terminal up to date:
// only the cells that changed since the last frame, each row by the shortest
// of a few plans, the 80 x 25 screen at the terminal's top left.
class Renderer {
 public:
  Renderer(const TerminalCapabilities& terminal, const OutputCharset& charset);

  // The terminal's contents are unknown (start, resize, resume): the next
  // frame clears it and draws every cell.
  void invalidate();

  // The bytes of one frame; empty when the terminal already shows `grid`.
  [[nodiscard]] std::string frame(const console::CellGrid& grid);

 private:
  void find_changed_rows(const console::CellGrid& grid);
  [[nodiscard]] CursorPosition after_row(const console::CellGrid& grid, int y) const;
  void draw_row(const console::CellGrid& grid, int y, std::string& out);

  DrawingStyle style_;
  std::array<ShownRow, console::kScreenHeight> shown_{};
  // Per row, the first column the frame being drawn changes (0: none).
  std::array<int, console::kScreenHeight> first_change_{};
  Pen pen_;
  bool cleared_ = false;
};

}  // namespace escape
