#pragma once

#include <string>
#include <vector>

#include "support/screen_dump.h"

namespace test_support {

// An expected screen put together the way the program paints one: windows
// cleared in a colour, runs of text coloured over them, the text itself as
// the rows the pupil reads. Colours are legend letters; coordinates are
// 1-based screen columns and rows, corners inclusive.
class ScreenBuilder {
 public:
  // Every cell in `outside`'s colour, no text.
  ScreenBuilder(Legend legend, char outside);

  // The text from row 1 on, as in ExpectedScreen::text.
  ScreenBuilder& text(std::vector<std::string> lines);
  // Rows from `first_row` on replaced by `lines`.
  ScreenBuilder& rows(int first_row, const std::vector<std::string>& lines);
  // The window (x1,y1)-(x2,y2) cleared in `colour_letter`.
  ScreenBuilder& fill(int x1, int y1, int x2, int y2, char colour_letter);
  // `count` cells from (x, y) on in `colour_letter`.
  ScreenBuilder& colour(int x, int y, int count, char colour_letter);
  ScreenBuilder& cursor(int x, int y);

  [[nodiscard]] ExpectedScreen build() const { return screen_; }

 private:
  ExpectedScreen screen_;
};

}  // namespace test_support
