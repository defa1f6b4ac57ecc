#pragma once

#include <string>

namespace escape {

// Where the terminal's cursor is, 1-based. Column 0: somewhere on the known
// row (after the last column it may wait to wrap). Row 0: unknown.
struct CursorPosition {
  int x = 0;
  int y = 0;

  friend bool operator==(const CursorPosition&, const CursorPosition&) = default;
};

// A control sequence with one numeric parameter, left out when it is 1.
std::string csi(int n, char final_byte);

// The shortest bytes that take the cursor from `from` to the known position
// `to`: absolute, relative, or a column move followed by a row move. Empty
// when it is already there. Rows below `from` are reached without scrolling,
// as long as `to` lies on the terminal. Without `column_row_moves` (a
// VT100 has no CSI n G and CSI n d) only the moves every terminal knows.
std::string cursor_move(CursorPosition from, CursorPosition to, bool column_row_moves = true);

}  // namespace escape
