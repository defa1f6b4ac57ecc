#pragma once

#include <array>
#include <string>

#include "console/cell_grid.h"
#include "terminal/charset.h"
#include "terminal/palette.h"

namespace terminal {

// Turns the screen model into the bytes that bring the terminal up to date:
// only the cells that changed since the last frame, with the fewest cursor
// moves and colour changes, the 80 x 25 screen at the terminal's top left.
class Renderer {
 public:
  Renderer(ColourMode colours, const OutputCharset& charset);

  // The terminal's contents are unknown (start, resize, resume): the next
  // frame clears it and draws every cell.
  void invalidate();

  // The bytes of one frame; empty when the terminal already shows `grid`.
  [[nodiscard]] std::string frame(const console::CellGrid& grid);

 private:
  void draw_row(const console::CellGrid& grid, int y, std::string& out);
  void reach(const console::CellGrid& grid, int x, int y, std::string& out);
  [[nodiscard]] bool can_resend(const console::CellGrid& grid, int to_x, std::size_t budget) const;
  void move_cursor(int x, int y, std::string& out);
  void set_colours(std::uint8_t attribute, std::string& out);
  void draw_cell(console::Cell cell, std::string& out);
  [[nodiscard]] console::Cell& shown(int x, int y);

  ColourMode colours_;
  const OutputCharset& charset_;
  std::array<console::Cell, console::kScreenWidth * console::kScreenHeight> shown_{};
  bool shown_valid_ = false;
  // Where the terminal's cursor is (0: unknown; a known row with an unknown
  // column still allows CR and CR LF) and the colours it writes with (-1: unknown).
  int cursor_x_ = 0;
  int cursor_y_ = 0;
  int foreground_ = -1;
  int background_ = -1;
};

}  // namespace terminal
