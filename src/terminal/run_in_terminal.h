#pragma once

#include <functional>

#include "console/platform.h"

namespace terminal {

// Runs `program` on the real terminal of standard input and output: checks
// that there is one, enters raw mode, and restores the terminal at every end
// of the run. Returns the exit status (2 when there is no usable terminal).
int run_in_terminal(const std::function<int(console::Platform&)>& program);

}  // namespace terminal
