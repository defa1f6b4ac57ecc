#pragma once

#include <vector>

#include "console/cell_grid.h"

namespace bench {

// Every frame of one fixed lesson on the in-memory platform: two series,
// right and wrong answers, so every screen of the lesson is drawn.
std::vector<console::CellGrid> scripted_lesson_frames();

}  // namespace bench
