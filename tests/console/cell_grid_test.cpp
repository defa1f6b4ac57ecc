/*
 * Tests CellGrid's moving of a rectangle and its clipping of writes off the 80 x 25 screen,
 * reading cells back with text_at. lettered() fills a known column, so that each move's result
 * reads as a short string in column two.
 */
#include "console/cell_grid.h"

#include <gtest/gtest.h>

#include "support/screen_dump.h"

namespace {

using console::Cell;
using console::CellGrid;
using test_support::text_at;

// Rows 1 to 5 of columns 1 to 3 hold "a".."e"; the rest is blank.
CellGrid lettered() {
  CellGrid grid;
  for (int y = 1; y <= 5; ++y)
    grid.fill_run(1, y, 3, Cell{static_cast<std::uint8_t>('a' + y - 1), 7});
  return grid;
}

// Rows 1 to 6 of column 2, one character each: lettered() gives "abcde ".
std::string column_two(const CellGrid& grid) {
  std::string column;
  for (int y = 1; y <= 6; ++y) column += text_at(grid, 2, y, 1);
  return column;
}

TEST(CellGridTest, MovesARectangleAndFillsWhatItLeaves) {
  struct Case {
    int y1, y2, dy;
    const char* column;
  };
  // Case{2, 4, -1}: 'bcd' moves up to rows 1 to 3, the vacated row 4 gets the '.' fill, and row 5
  // keeps 'e'. With y1 > y2 nothing moves.
  for (const Case c : {Case{2, 4, -1, "bcd.e "}, Case{2, 4, 1, "a.bcd "}, Case{1, 5, 2, "..abcd"},
                       Case{1, 5, -3, "de..."}, Case{3, 2, -1, "abcde "}}) {
    CellGrid grid = lettered();
    grid.move_rect(2, c.y1, 2, c.y2, c.dy, Cell{'.', 7});
    // Only as many rows as the expected text holds are compared, so "de..." leaves row 6
    // unchecked.
    EXPECT_EQ(column_two(grid).substr(0, std::string(c.column).size()), c.column)
        << c.y1 << ".." << c.y2 << " by " << c.dy;
    EXPECT_EQ(text_at(grid, 1, 3, 1), "c");  // columns outside the rectangle stay
  }
}

TEST(CellGridTest, MovingTheBottomRowsDownDropsWhatLeavesTheScreen) {
  CellGrid grid;
  grid.fill_run(1, 25, 80, Cell{'z', 7});
  // Blank row 24 moves into row 25, 'z' falls off the screen, and the vacated row 24 takes the
  // fill's attribute 0x1F.
  grid.move_rect(1, 24, 80, 25, 1, Cell{' ', 0x1F});
  EXPECT_EQ(grid.at(1, 25), (Cell{' ', 7}));
  EXPECT_EQ(grid.at(1, 24), (Cell{' ', 0x1F}));
}

TEST(CellGridTest, WritesBeyondTheScreenAreDropped) {
  CellGrid grid;
  const CellGrid blank;
  grid.put(0, 1, Cell{'x', 7});
  grid.put(81, 1, Cell{'x', 7});
  grid.put(1, 26, Cell{'x', 7});
  grid.set_cursor(0, 26);
  EXPECT_EQ(grid, blank);
  // Runs are clipped at the screen's edge: 78 to 87 keeps columns 78 to 80, and -2 to 1 keeps only
  // column 1.
  grid.fill_run(78, 1, 10, Cell{'x', 7});
  grid.fill_run(-2, 2, 4, Cell{'y', 7});
  EXPECT_EQ(text_at(grid, 76, 1, 5), "  xxx");
  EXPECT_EQ(text_at(grid, 1, 2, 3), "y  ");
}

}  // namespace
