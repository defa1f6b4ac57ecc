#pragma once

#include "console/console.h"
#include "lesson/program_state.h"

namespace lesson {

// Counts, points and working time since the start of the run, then waits
// for j or n (either case) into ABBRUCH; leaves the main window white on cyan.
void show_evaluation(console::Console& console, ProgramState& state);

// Whether ABBRUCH asks for another series.
bool wants_another_series(const ProgramState& state);

}  // namespace lesson
