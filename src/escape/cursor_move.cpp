#include "escape/cursor_move.h"

#include <string_view>
#include <vector>

namespace escape {
namespace {

std::string cursor_position(CursorPosition to) {
  std::string s = "\x1b[";
  if (to.y != 1 || to.x != 1) s += std::to_string(to.y);
  if (to.x != 1) s += ';' + std::to_string(to.x);
  return s + 'H';
}

// Ways along the row; a column move first settles a cursor that waits to wrap.
std::vector<std::string> column_moves(int from, int to, bool absolute) {
  if (from == to) return {""};
  std::vector<std::string> moves;
  if (absolute) moves.push_back(csi(to, 'G'));
  if (to == 1) moves.emplace_back("\r");
  if (from == 0) return moves;
  if (to == from - 1) moves.emplace_back("\b");
  moves.push_back(to > from ? csi(to - from, 'C') : csi(from - to, 'D'));
  return moves;
}

// Ways up and down that keep the column; a line feed, as output processing
// is off, is only a move down.
std::vector<std::string> row_moves(int from, int to, bool absolute) {
  if (from == to) return {""};
  std::vector<std::string> moves;
  if (absolute) moves.push_back(csi(to, 'd'));
  if (to == from + 1) moves.emplace_back("\n");
  moves.push_back(to > from ? csi(to - from, 'B') : csi(from - to, 'A'));
  return moves;
}

}  // namespace

std::string csi(int n, char final_byte) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final_byte;
  return s;
}

std::string cursor_move(CursorPosition from, CursorPosition to, bool column_row_moves) {
  if (from == to) return "";
  std::string best = cursor_position(to);
  if (from.y == 0) return best;
  for (const std::string& column : column_moves(from.x, to.x, column_row_moves)) {
    for (const std::string& row : row_moves(from.y, to.y, column_row_moves)) {
      if (column.size() + row.size() < best.size()) best = column + row;
    }
  }
  return best;
}

}  // namespace escape
