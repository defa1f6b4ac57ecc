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
    lost.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
  });
  return lost;
}

TEST(UnseenRows, ARowCoveredBeforeAnyFrameIsLost) {
  UnseenRows unseen;
  CellGrid verdict;
  write(verdict, 7, 6, "Schade Ida. Dein Ergebnis ist leider falsch.");
  verdict.set_cursor(3, 7);
  EXPECT_TRUE(lost_by(unseen, verdict).empty());

  CellGrid solution;
  write(solution, 4, 3, "gegeben:");
  EXPECT_EQ(lost_by(unseen, solution),
            std::vector<std::string>{"      Schade Ida. Dein Ergebnis ist leider falsch."});
}

TEST(UnseenRows, NoRowIsLostThatAFrameShowedOrThatTheCursorIsIn) {
  UnseenRows unseen;
  CellGrid shown;
  write(shown, 7, 6, "Alles klar, Ida.");
  shown.set_cursor(3, 7);
  EXPECT_TRUE(lost_by(unseen, shown).empty());
  unseen.shown(shown);

  CellGrid typing;
  write(typing, 1, 17, "Vorname: I");
  typing.set_cursor(11, 17);
  EXPECT_TRUE(lost_by(unseen, typing).empty()) << "shown in a frame";

  CellGrid typed_on = typing;
  write(typed_on, 11, 17, "da");
  EXPECT_TRUE(lost_by(unseen, typed_on).empty()) << "the cursor's row";
  EXPECT_TRUE(lost_by(unseen, CellGrid{}).empty()) << "the cursor's row, cleared";
}

}  // namespace
}  // namespace web
