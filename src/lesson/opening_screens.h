#pragma once

#include "console/console.h"
#include "lesson/program_state.h"

namespace lesson {

// Title box, name entry into VORNAME, greeting with tips; returns after
// Enter, in the main window, white on cyan.
void show_opening_screens(console::Console& console, ProgramState& state);

}  // namespace lesson
