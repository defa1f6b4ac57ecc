#pragma once

#include "console/colours.h"
#include "console/panel.h"

namespace exercise {

// Every screen of the lesson lives in this window or in one inside it.
inline constexpr console::Area kMainWindow = {3, 2, 77, 25};

// The lesson's ground: white on cyan.
inline constexpr console::Colours kBaseColours = {console::kWhite, console::kCyan};

// The line that asks for Enter: dark grey on light grey.
inline constexpr console::Colours kPromptColours = {console::kDarkGrey, console::kLightGrey};

}  // namespace exercise
