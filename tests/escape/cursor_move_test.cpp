#include "escape/cursor_move.h"

#include <gtest/gtest.h>

#include <string>

#include "harness/virtual_terminal.h"

namespace escape {
namespace {

using terminal_test::VirtualTerminal;

std::string absolute(CursorPosition to) {
  return "\x1b[" + std::to_string(to.y) + ';' + std::to_string(to.x) + 'H';
}

// Puts the emulator's cursor where `from` says; a cursor with an unknown
// column has just written the last cell of the 80 columns.
void place(VirtualTerminal& vt, CursorPosition from) {
  if (from.x > 0) {
    vt.feed(absolute(from));
  } else {
    vt.feed(absolute({80, from.y}) + "x");
  }
}

TEST(CursorMoveTest, LandsOnTheTargetFromEveryKindOfStart) {
  const int columns[] = {1, 2, 3, 9, 10, 11, 40, 78, 79, 80};
  const int rows[] = {1, 2, 3, 12, 24, 25};
  for (const int width : {80, 100}) {
    VirtualTerminal vt(width, 30);
    for (const int from_y : rows) {
      for (const int from_x : {0, 1, 2, 10, 79, 80}) {
        for (const int to_y : rows) {
          for (const int to_x : columns) {
            const CursorPosition from{from_x, from_y};
            const CursorPosition to{to_x, to_y};
            place(vt, from);
            const std::string move = cursor_move(from, to);
            vt.feed(move);
            ASSERT_EQ(vt.cursor_x(), to_x) << from_x << "," << from_y << " -> " << to_x << ","
                                           << to_y << " in " << width << " columns";
            ASSERT_EQ(vt.cursor_y(), to_y) << from_x << "," << from_y << " -> " << to_x << ","
                                           << to_y << " in " << width << " columns";
            ASSERT_LE(move.size(), absolute(to).size());
          }
        }
      }
    }
  }
}

TEST(CursorMoveTest, FromAnUnknownPlaceMovesAbsolutely) {
  VirtualTerminal vt(80, 25);
  vt.feed("\x1b[7;7H");
  vt.feed(cursor_move({}, {1, 1}));
  EXPECT_EQ(vt.cursor_x(), 1);
  EXPECT_EQ(vt.cursor_y(), 1);
  vt.feed(cursor_move({}, {33, 12}));
  EXPECT_EQ(vt.cursor_x(), 33);
  EXPECT_EQ(vt.cursor_y(), 12);
}

TEST(CursorMoveTest, PicksTheShortestMove) {
  struct Case {
    CursorPosition from;
    CursorPosition to;
    std::size_t bytes;
  };
  const Case cases[] = {
      {{5, 5}, {5, 5}, 0},   // already there
      {{5, 5}, {5, 6}, 1},   // line feed
      {{5, 5}, {4, 5}, 1},   // backspace
      {{5, 5}, {1, 5}, 1},   // carriage return
      {{0, 5}, {1, 6}, 2},   // after the last column: CR LF
      {{5, 5}, {4, 6}, 2},   // backspace and line feed
      {{70, 5}, {6, 5}, 4},  // to a column, not 64 back
      {{5, 5}, {5, 9}, 4},   // 4 down
      {{5, 20}, {9, 3}, 6},  // anywhere else: absolute
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cursor_move(c.from, c.to).size(), c.bytes)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
  }
}

}  // namespace
}  // namespace escape
