#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/cell_grid.h"

namespace test_support {

// The screen as 25 lines of UTF-8 text, one character per cell. Bytes below
// 32 show as the control pictures U+2400.., byte 127 as U+2421.
std::vector<std::string> text_lines(const console::CellGrid& grid);

// Row y's text from column x, `count` cells long (UTF-8).
std::string text_at(const console::CellGrid& grid, int x, int y, int count);

// The attributes as 25 lines, one legend letter per cell ('?' for an
// attribute the legend lacks). Legend: pairs of letter and attribute.
struct LegendEntry {
  char letter;
  std::uint8_t attribute;
};
using Legend = std::vector<LegendEntry>;
std::vector<std::string> attribute_lines(const console::CellGrid& grid, const Legend& legend);

// Text and attributes side by side, with a legend made up on the way.
std::string dump(const console::CellGrid& grid);

// A whole screen as a test expects it.
struct ExpectedScreen {
  // Up to 25 lines; a shorter line is padded with blanks, missing lines are blank.
  std::vector<std::string> text;
  // Empty: attributes are not compared. Otherwise exactly 25 lines of legend
  // letters; a line shorter than 80 repeats its last letter to the end.
  std::vector<std::string> attributes;
  Legend legend;
  // Absolute column and row of the cursor, when it matters.
  std::optional<std::pair<int, int>> cursor;
};

// Passes when the grid shows `expected`; otherwise prints both screens.
testing::AssertionResult screen_is(const console::CellGrid& grid, const ExpectedScreen& expected);

}  // namespace test_support
