#pragma once

#include <optional>

#include "console/cell_grid.h"

namespace console {

// The latest screen the console handed over, held until the platform takes it
// to paint. The console hands its screen over at the end of every operation;
// the platform takes it where the pupil is to see it, so many hand-overs make
// one frame. When to take it is Platform's rule (console/platform.h): this
// only answers "the latest screen, painted yet?".
class FrameLatch {
 public:
  void hold(const CellGrid& grid) {
    latest_ = grid;
    pending_ = true;
  }

  // The screen to paint, once per hand-over; null when the latest is painted.
  [[nodiscard]] const CellGrid* take() {
    if (!pending_) return nullptr;
    pending_ = false;
    return &*latest_;
  }

  // The latest screen, painted or not, for drawing afresh (a resize, a
  // resume); null before the first hand-over.
  [[nodiscard]] const CellGrid* latest() const { return latest_ ? &*latest_ : nullptr; }

  // The latest screen was drawn afresh: nothing is pending.
  void drawn_afresh() { pending_ = false; }

 private:
  // Kept in place: a page may read the painted cells where they are.
  std::optional<CellGrid> latest_;
  bool pending_ = false;
};

}  // namespace console
