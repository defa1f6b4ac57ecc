#pragma once

#include <optional>

#include "console/cell_grid.h"

namespace pupil {

// What the evaluation screen says about the counts since the start.
struct EvaluationCounts {
  int worked = 0;        // "Du hast ... Aufgaben bearbeitet."
  int worked_again = 0;  // "Von den ... Aufgaben waren"
  int right = 0;
  int wrong = 0;
  int points = 0;
  int minutes = 0;  // "Arbeitszeit: ... min .. s"
  int seconds = 0;
};

// The counts while the evaluation asks whether to go on; nothing otherwise.
std::optional<EvaluationCounts> evaluation_on(const console::CellGrid& grid);

// The operands of the task line "W kg sind p % von .....".
struct TaskOperands {
  int W = 0;
  int p = 0;
};
std::optional<TaskOperands> task_on(const console::CellGrid& grid);

// Whether the farewell has begun.
bool farewell_on(const console::CellGrid& grid);

}  // namespace pupil
