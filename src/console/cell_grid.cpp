#include "console/cell_grid.h"

#include <algorithm>

namespace console {

namespace {

bool inside(int x, int y) {
  return x >= 1 && x <= kScreenWidth && y >= 1 && y <= kScreenHeight;
}

std::size_t index_of(int x, int y) {
  return static_cast<std::size_t>(y - 1) * kScreenWidth + static_cast<std::size_t>(x - 1);
}

}  // namespace

CellGrid::CellGrid() {
  cells_.fill(Cell{});
}

const Cell& CellGrid::at(int x, int y) const {
  // Reading beyond the screen sees a blank, as a cell that was never written.
  static constexpr Cell kOutside{};
  return inside(x, y) ? cells_[index_of(x, y)] : kOutside;
}

void CellGrid::put(int x, int y, Cell cell) {
  if (inside(x, y)) cells_[index_of(x, y)] = cell;
}

void CellGrid::fill_run(int x, int y, int count, Cell cell) {
  if (y < 1 || y > kScreenHeight) return;
  const int first = std::max(x, 1);
  const int last = std::min(x + count - 1, kScreenWidth);
  for (int column = first; column <= last; ++column) cells_[index_of(column, y)] = cell;
}

void CellGrid::move_rect(int x1, int y1, int x2, int y2, int dy, Cell fill) {
  x1 = std::max(x1, 1);
  y1 = std::max(y1, 1);
  x2 = std::min(x2, kScreenWidth);
  y2 = std::min(y2, kScreenHeight);
  if (x1 > x2 || y1 > y2 || dy == 0) return;
  const int width = x2 - x1 + 1;
  // Copy rows in the order that never overwrites a row still to be moved.
  const bool up = dy < 0;
  for (int i = 0; i <= y2 - y1; ++i) {
    const int from = up ? y1 + i : y2 - i;
    const int to = from + dy;
    if (to < 1 || to > kScreenHeight) continue;
    std::copy_n(&cells_[index_of(x1, from)], width, &cells_[index_of(x1, to)]);
  }
  // The rows the rectangle left and nothing moved into.
  for (int y = y1; y <= y2; ++y) {
    const bool covered = y - dy >= y1 && y - dy <= y2;
    if (!covered) fill_run(x1, y, width, fill);
  }
}

void CellGrid::set_cursor(int x, int y) {
  if (!inside(x, y)) return;
  cursor_x_ = x;
  cursor_y_ = y;
}

}  // namespace console
