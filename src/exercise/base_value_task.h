#pragma once

#include <cstdint>

#include "console/console.h"
#include "exercise/task_outcome.h"
#include "exercise/task_state.h"

namespace exercise {

// Opens the main window, white on cyan, cleared.
void VORSPANN(console::Console& console);

// The decimal-point hint, for the first 20 tasks of a run and every fifth
// after them; then the task's short pause either way.
void HINWEIS01(console::Console& console, const std::int16_t& count);

// Opens the magenta task window with the cursor at its (2,2).
void EFENSTER2(console::Console& console);

// The red input field at the cursor: asks until the line is a number below
// 100000 and leaves it in ANTWORT.
void EINLESEN(console::Console& console, TaskState& state);

// One task, from the heading to RICHTIG or FALSCH; what was asked and
// answered. The random source must have been seeded just before.
TaskOutcome run_base_value_task(console::Console& console, TaskState& state);

}  // namespace exercise
