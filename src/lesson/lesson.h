#pragma once

#include "console/console.h"
#include "lesson/evaluation_observer.h"

namespace lesson {

// A pupil's whole lesson, from the first clear of the screen to the end of
// the farewell. Returns the exit status (0).
int run(console::Console& console);
// The same lesson, telling `observer` of every evaluation.
int run(console::Console& console, EvaluationObserver& observer);

// The lesson on a console of its own over `platform`.
int run_on(console::Platform& platform);

}  // namespace lesson
