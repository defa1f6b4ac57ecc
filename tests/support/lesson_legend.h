#pragma once

#include "support/screen_dump.h"

namespace test_support {

// The colours of the lesson's screens, one letter each.
inline const Legend kLessonLegend = {
    {'.', 0x07},  // the console's own colours, outside the main window
    {'w', 0x3F},  // white on cyan: the base screen
    {'r', 0xB4},  // red on light cyan: the exercise type
    {'g', 0x37},  // light grey on cyan: the level
    {'p', 0x78},  // dark grey on light grey: prompt bars
    {'h', 0x3A},  // light green on cyan: the hint
    {'m', 0x5F},  // white on magenta: task window, farewell
    {'e', 0x57},  // light grey on magenta: the last-update line
    {'R', 0x4F},  // white on red: the input field
    {'G', 0x2F},  // white on green: a right answer
    {'F', 0xCF},  // white on light red: a wrong answer
    {'l', 0x1A},  // light green on blue: the result window
    {'B', 0x1E},  // yellow on blue: the worked solution
    {'c', 0x13},  // cyan on blue: the star row
    {'y', 0x6E},  // yellow on brown: the evaluation
    {'b', 0x61},  // blue on brown: the working time
};

}  // namespace test_support
