#pragma once

#include "console/run.h"

namespace windows {

// Runs `program` on the Windows console of this process (the one it was
// started in, or its own when double-clicked): the lesson's screen buffer
// shown meanwhile, and the console put back as found at every end of the run,
// Ctrl+C, Ctrl+Break, closing the window and logging off included. Returns
// the exit status (2 when there is no usable console).
int run_in_console(const console::Program& program);

}  // namespace windows
