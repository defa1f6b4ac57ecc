/*
 * Checks that UnseenRows, handed each new screen grid, reports through its callback the rows whose
 * text was on an earlier grid but was covered before any frame showed it and while the cursor was
 * not in it. Helpers write text into a CellGrid, place the cursor and collect each reported row as
 * a string without trailing blanks. The tests then call hand_over and shown in turn and compare
 * the rows reported.
 */
#include "web/unseen_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace web {
namespace {

using console::Cell;
using console::CellGrid;

void write(CellGrid& grid, int x, int y, const std::string& text) {
  for (const char c : text) grid.put(x++, y, Cell{static_cast<std::uint8_t>(c), 0x4F});
}

// The texts of the rows reported lost by one hand-over.
std::vector<std::string> lost_by(UnseenRows& unseen, const CellGrid& grid) {
  std::vector<std::string> lost;
  unseen.hand_over(grid, [&lost](int /*y*/, const Cell* row) {
    std::string text;
    for (int x = 0; x < console::kScreenWidth; ++x) text += static_cast<char>(row[x].character);
    // Trailing blanks are cut. For an all-blank row find_last_not_of gives npos, and npos + 1
    // wraps to 0, so the row becomes an empty string.
    lost.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  });
  return lost;
}

// A screen with `text` from (x, y) and the cursor in row `cursor_y`.
CellGrid screen_with(int x, int y, const std::string& text, int cursor_y) {
  CellGrid grid;
  write(grid, x, y, text);
  grid.set_cursor(1, cursor_y);
  return grid;
}

TEST(UnseenRows, ARowCoveredBeforeAnyFrameIsLost) {
  UnseenRows unseen;
  EXPECT_TRUE(lost_by(unseen, screen_with(7, 6, "Schade Ida. Dein Ergebnis ist leider falsch.", 7))
                  .empty());
  // The six leading blanks are the empty columns 1 to 6 before the text written at x = 7.
  EXPECT_EQ(lost_by(unseen, screen_with(4, 3, "gegeben:", 4)),
            std::vector<std::string>{"      Schade Ida. Dein Ergebnis ist leider falsch."});
}

TEST(UnseenRows, NoRowIsLostThatAFrameShowedOrThatTheCursorIsIn) {
  UnseenRows unseen;
  const CellGrid shown = screen_with(7, 6, "Alles klar, Ida.", 7);
  EXPECT_TRUE(lost_by(unseen, shown).empty());
  unseen.shown(shown);

  const CellGrid typing = screen_with(1, 17, "Vorname: I", 17);
  EXPECT_TRUE(lost_by(unseen, typing).empty()) << "shown in a frame";
  CellGrid typed_on = typing;
  write(typed_on, 11, 17, "da");
  EXPECT_TRUE(lost_by(unseen, typed_on).empty()) << "the cursor's row";
  EXPECT_TRUE(lost_by(unseen, CellGrid{}).empty()) << "the cursor's row, cleared";
}

}  // namespace
}  // namespace web
