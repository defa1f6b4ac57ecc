#pragma once

#include <cstdint>

#include "console/console.h"
#include "exercise/task_state.h"

namespace exercise {

// Confirms a right answer by name and counts it in KORREKT.
void RICHTIG(console::Console& console, TaskState& state);

// Counts a wrong answer in FEHLER and shows the worked solution for p and W;
// returns after Enter.
void FALSCH(console::Console& console, TaskState& state, std::int32_t p, std::int32_t W);

}  // namespace exercise
