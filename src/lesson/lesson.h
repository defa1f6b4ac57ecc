#pragma once

#include "console/console.h"

namespace lesson {

// A pupil's whole lesson, from the first clear of the screen to the end of
// the farewell. Returns the exit status (0).
int run(console::Console& console);

// The lesson on a console of its own over `platform`.
int run_on(console::Platform& platform);

}  // namespace lesson
