#pragma once

#include "console/console.h"
#include "lesson/program_state.h"

namespace lesson {

// The goodbye cascade with the name, the last-update line and three tone
// sequences; ends with the main window cleared to magenta.
void say_farewell(console::Console& console, ProgramState& state);

}  // namespace lesson
