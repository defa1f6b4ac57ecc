/*
 * Writes cell grids to a Windows console buffer. Only the band of rows from the first to the last
 * that differ from the previous frame is sent, and the cursor is set only when it moved. shown_
 * holds that frame; when it is empty (the first frame, or after invalidate or a notice), every row
 * is written. show_notice blanks the whole buffer and writes plain lines of text instead.
 */
#include "windows/cell_writer.h"

#include <algorithm>
#include <array>

#include "console/cp850.h"
#include "console/exit_status.h"
#include "console/platform.h"

namespace windows {
namespace {

bool row_differs(const console::CellGrid& a, const console::CellGrid& b, int y) {
  for (int x = 1; x <= console::kScreenWidth; ++x) {
    if (a.at(x, y) != b.at(x, y)) return true;
  }
  return false;
}

}  // namespace

CHAR_INFO char_info(console::Cell cell) {
  CHAR_INFO info{};
  info.Char.UnicodeChar = static_cast<WCHAR>(console::pc_glyph(cell.character));
  info.Attributes = cell.attribute;
  return info;
}

void CellWriter::show(const console::CellGrid& grid) {
  int first = 1;
  int last = console::kScreenHeight;
  // Trims unchanged rows from both ends: if only rows 3 and 7 differ, rows 3 to 7 go out in one
  // call, rows 4 to 6 included.
  if (shown_) {
    while (first <= last && !row_differs(grid, *shown_, first)) ++first;
    while (last >= first && !row_differs(grid, *shown_, last)) --last;
  }
  if (first <= last) {
    // Sized for the whole screen, but only its first last - first + 1 rows are filled and sent.
    std::array<CHAR_INFO, std::size_t{console::kScreenWidth} * console::kScreenHeight> cells{};
    std::size_t i = 0;
    for (int y = first; y <= last; ++y) {
      for (int x = 1; x <= console::kScreenWidth; ++x) cells[i++] = char_info(grid.at(x, y));
    }
    SMALL_RECT region{0, static_cast<SHORT>(first - 1), console::kScreenWidth - 1,
                      static_cast<SHORT>(last - 1)};
    // A console that takes no more cells is gone: the run ends, as on a
    // terminal that went away.
    if (WriteConsoleOutputW(buffer_, cells.data(),
                            COORD{console::kScreenWidth, static_cast<SHORT>(last - first + 1)},
                            COORD{0, 0}, &region) == FALSE) {
      throw console::RunEnded{console::kExitFailure};
    }
  }
  // Sets the cursor only when it changed, clamped into the screen, so a column past the edge lands
  // on the last column.
  if (!shown_ || shown_->cursor_x() != grid.cursor_x() || shown_->cursor_y() != grid.cursor_y()) {
    const int x = std::clamp(grid.cursor_x(), 1, console::kScreenWidth);
    const int y = std::clamp(grid.cursor_y(), 1, console::kScreenHeight);
    SetConsoleCursorPosition(buffer_, COORD{static_cast<SHORT>(x - 1), static_cast<SHORT>(y - 1)});
  }
  shown_ = grid;
}

void CellWriter::show_notice(const std::vector<std::string>& lines, SMALL_RECT window) {
  shown_.reset();
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(buffer_, &info) == FALSE) return;
  // The console's default colours, light grey on black, as on a terminal.
  constexpr WORD kPlain = 0x07;
  // The whole buffer is blanked, not just the visible window; the lines then start at the window's
  // top-left corner.
  const auto cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD written = 0;
  FillConsoleOutputCharacterW(buffer_, L' ', cells, COORD{0, 0}, &written);
  FillConsoleOutputAttribute(buffer_, kPlain, cells, COORD{0, 0}, &written);
  auto row = window.Top;
  for (const std::string& line : lines) {
    std::wstring text;
    for (const char c : line) {
      text += static_cast<wchar_t>(console::pc_glyph(static_cast<std::uint8_t>(c)));
    }
    WriteConsoleOutputCharacterW(buffer_, text.data(), static_cast<DWORD>(text.size()),
                                 COORD{window.Left, row}, &written);
    ++row;
  }
  SetConsoleCursorPosition(buffer_, COORD{window.Left, window.Top});
}

}  // namespace windows
