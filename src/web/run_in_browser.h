#pragma once

#include "console/run.h"

namespace web {

// Runs `program` in the page, again each time the pupil starts anew after
// the end; never returns. The page keeps showing the last screen of a run
// and learns its exit status.
[[noreturn]] void run_in_browser(const console::Program& program);

}  // namespace web
