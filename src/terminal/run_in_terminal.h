#pragma once

#include <cstdint>
#include <span>

#include "console/run.h"

namespace terminal {

// Runs `program` on the real terminal of standard input and output: checks
// that there is one, enters raw mode, and restores the terminal at every end
// of the run. Returns the exit status (2 when there is no usable terminal).
// `text_attributes` are those the program writes text in: a terminal with
// 16 colours of its own gets them readable.
int run_in_terminal(const console::Program& program,
                    std::span<const std::uint8_t> text_attributes = {});

}  // namespace terminal
