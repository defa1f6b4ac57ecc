#pragma once

#include "console/console.h"
#include "lesson/program_state.h"

namespace lesson {

// Asks how many tasks the series has; leaves 1 to 10 in ANZAHL.
void ask_task_count(console::Console& console, ProgramState& state);

}  // namespace lesson
