#pragma once

#include <array>
#include <cstdint>

namespace lesson {

// Every attribute (text on background) the lesson writes text in, so a
// terminal with only 16 colours of its own can keep each pair readable.
inline constexpr std::array<std::uint8_t, 15> kTextAttributes = {
    0x3F,  // white on cyan: the base screen
    0xB4,  // red on light cyan: the exercise type
    0x37,  // light grey on cyan: the level
    0x78,  // dark grey on light grey: prompt bars
    0x3A,  // light green on cyan: the hint
    0x5F,  // white on magenta: task window, farewell
    0x57,  // light grey on magenta: the last-update line
    0x4F,  // white on red: the input field
    0x2F,  // white on green: a right answer
    0xCF,  // white on light red: a wrong answer
    0x1A,  // light green on blue: the result window
    0x1E,  // yellow on blue: the worked solution
    0x13,  // cyan on blue: the star row
    0x6E,  // yellow on brown: the evaluation
    0x61,  // blue on brown: the working time
};

}  // namespace lesson
