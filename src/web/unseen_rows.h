#pragma once

#include <functional>

#include "console/cell_grid.h"

namespace web {

// Rows the lesson writes and covers again before a frame shows them: the
// verdict on a wrong answer is drawn over by the worked solution at once,
// so a sighted pupil only sees the red border it leaves. A screen reader's
// pupil is to hear it all the same. The cursor's row is left out: that is
// text being typed or written piece by piece, whose whole comes later.
class UnseenRows {
 public:
  // The console handed `grid` over: calls `lost` with the number and the
  // cells of each row of the last hand-over that it replaces and no frame
  // showed.
  void hand_over(const console::CellGrid& grid,
                 const std::function<void(int y, const console::Cell* row)>& lost);

  // A frame showed `grid`.
  void shown(const console::CellGrid& grid) { shown_ = grid; }

 private:
  console::CellGrid handed_;
  console::CellGrid shown_;
};

}  // namespace web
