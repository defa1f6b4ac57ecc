#pragma once

#include "support/screen_builder.h"
#include "support/screen_dump.h"

namespace test_support {

// The lesson's colours as legend letters: '.' for the console's own colours
// outside the main window, then "wrgphmeRGFlBcyb", one letter for each of
// lesson::kTextAttributes in its order (w the base screen, p prompt bars,
// R the input field, ...; that table says what each colour is for).
const Legend& lesson_legend();

// The base screen every lesson screen starts from: the main window
// (3,2)-(77,25) white on cyan ('w'), the console's own colours around it.
ScreenBuilder lesson_screen();

}  // namespace test_support
