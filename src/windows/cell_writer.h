#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/cell_grid.h"
#include "windows/win32.h"

namespace windows {

// A cell as the console keeps it: the PC's glyph for the byte, and the
// attribute byte unchanged (the console's colour bits are the PC's, bit 7
// the light background).
CHAR_INFO char_info(console::Cell cell);

// Brings a console screen buffer up to the grid: the rows from the first to
// the last that changed since the last frame in one write, then the cursor.
class CellWriter {
 public:
  explicit CellWriter(HANDLE buffer) : buffer_(buffer) {}

  void show(const console::CellGrid& grid);
  // The buffer's contents are unknown: the next frame writes every row.
  void invalidate() { shown_.reset(); }
  // Clears the buffer and writes `lines` (code page 850) where `window`
  // shows it; the next frame writes every row.
  void show_notice(const std::vector<std::string>& lines, SMALL_RECT window);

 private:
  HANDLE buffer_;
  std::optional<console::CellGrid> shown_;
};

}  // namespace windows
