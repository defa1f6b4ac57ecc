/*
 * Assembles an ExpectedScreen in layers: the constructor paints every cell in the outside letter,
 * fill and colour overwrite runs of cells, and text and rows set the text. Later calls overwrite
 * earlier ones, so order matters. Every coordinate is checked, and one off the screen throws
 * std::out_of_range.
 */
#include "support/screen_builder.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "console/cell_grid.h"

namespace test_support {

namespace {

constexpr int kWidth = console::kScreenWidth;
constexpr int kHeight = console::kScreenHeight;

// A mistake in an expected screen is the test's own: it fails loudly.
void require_on_screen(int x, int y) {
  if (x < 1 || x > kWidth || y < 1 || y > kHeight)
    throw std::out_of_range("expected screen: cell " + std::to_string(x) + "," + std::to_string(y) +
                            " is off the screen");
}

}  // namespace

ScreenBuilder::ScreenBuilder(Legend legend, char outside) {
  // Empty rows read as blank, since screen_is pads expected text to 80 cells.
  screen_.text.assign(kHeight, std::string());
  screen_.attributes.assign(kHeight, std::string(kWidth, outside));
  screen_.legend = std::move(legend);
}

ScreenBuilder& ScreenBuilder::text(std::vector<std::string> lines) {
  if (lines.size() > static_cast<std::size_t>(kHeight))
    throw std::out_of_range("expected screen: more than 25 rows of text");
  screen_.text = std::move(lines);
  // Missing rows become empty, so the text always has 25 rows.
  screen_.text.resize(kHeight);
  return *this;
}

ScreenBuilder& ScreenBuilder::rows(int first_row, const std::vector<std::string>& lines) {
  require_on_screen(1, first_row);
  // Checks the last row too: first_row 24 with three lines ends at row 26 and throws.
  require_on_screen(1, first_row + static_cast<int>(lines.size()) - 1);
  for (std::size_t i = 0; i < lines.size(); ++i)
    screen_.text[static_cast<std::size_t>(first_row - 1) + i] = lines[i];
  return *this;
}

ScreenBuilder& ScreenBuilder::fill(int x1, int y1, int x2, int y2, char colour_letter) {
  for (int y = y1; y <= y2; ++y) colour(x1, y, x2 - x1 + 1, colour_letter);
  return *this;
}

ScreenBuilder& ScreenBuilder::colour(int x, int y, int count, char colour_letter) {
  require_on_screen(x, y);
  require_on_screen(x + count - 1, y);
  // Replaces `count` letters with `count` letters, so the row stays 80 long.
  screen_.attributes[static_cast<std::size_t>(y - 1)].replace(
      static_cast<std::size_t>(x - 1), static_cast<std::size_t>(count),
      static_cast<std::size_t>(count), colour_letter);
  return *this;
}

ScreenBuilder& ScreenBuilder::cursor(int x, int y) {
  require_on_screen(x, y);
  screen_.cursor = std::pair{x, y};
  return *this;
}

}  // namespace test_support
