#pragma once

#include "console/console.h"
#include "lesson/evaluation_observer.h"
#include "lesson/program_state.h"

namespace lesson {

// Counts, points and working time since the start of the run, then waits
// for j or n (either case) into ABBRUCH; leaves the main window white on cyan.
// `observer`, if any, hears of the evaluation right before the wait.
void show_evaluation(console::Console& console, ProgramState& state,
                     EvaluationObserver* observer = nullptr);

// Whether ABBRUCH asks for another series.
bool wants_another_series(const ProgramState& state);

}  // namespace lesson
