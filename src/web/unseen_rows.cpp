/*
 * Keeps the last handed-over grid and the last shown one; each hand-over passes on the old grid's
 * rows that would otherwise vanish unheard.
 */
#include "web/unseen_rows.h"

#include <algorithm>

namespace web {
namespace {

bool same_row(const console::CellGrid& a, const console::CellGrid& b, int y) {
  return std::equal(&a.at(1, y), &a.at(1, y) + a.width(), &b.at(1, y));
}

bool blank_row(const console::CellGrid& grid, int y) {
  return std::all_of(&grid.at(1, y), &grid.at(1, y) + grid.width(),
                     [](const console::Cell& cell) { return cell.character == ' '; });
}

}  // namespace

void UnseenRows::hand_over(const console::CellGrid& grid,
                           const std::function<void(int y, const console::Cell* row)>& lost) {
  for (int y = 1; y <= grid.height(); ++y) {
    // A row is skipped when it holds the old cursor, survives into the new grid, was shown by a
    // frame or is all spaces.
    if (y == handed_.cursor_y() || same_row(handed_, grid, y) || same_row(handed_, shown_, y) ||
        blank_row(handed_, y)) {
      continue;
    }
    lost(y, &handed_.at(1, y));
  }
  handed_ = grid;
}

}  // namespace web
