#pragma once

#include <optional>

#include "console/cell_grid.h"
#include "windows/cell_writer.h"
#include "windows/escape_writer.h"
#include "windows/found_console.h"
#include "windows/win32.h"

namespace windows {

// The screen buffer the lesson is drawn in, 80 x 25 cells, shown in place of
// the one found while the lesson runs; what the console showed before comes
// back untouched at the end. A console that takes escape sequences gets the
// terminal's frames with 24-bit colours; any other gets cells with the PC
// attribute byte and the PC palette as its colour table.
class LessonScreen {
 public:
  // How the screen may be drawn: kCells for every console, or escape
  // sequences where the console takes them.
  enum class Drawing { kCells, kEscapesWhereTaken };

  LessonScreen(FoundConsole& console, Drawing drawing);
  ~LessonScreen();
  LessonScreen(const LessonScreen&) = delete;
  LessonScreen& operator=(const LessonScreen&) = delete;

  // False when no screen buffer could be made.
  [[nodiscard]] bool usable() const { return buffer_ != INVALID_HANDLE_VALUE; }
  [[nodiscard]] bool takes_escapes() const { return escapes_.has_value(); }
  [[nodiscard]] HANDLE buffer() const { return buffer_; }

  // Shows the grid, unless the console has been restored meanwhile or the
  // notice shows.
  void show(const console::CellGrid& grid);
  // The console's window changed its size: `latest` (null before the first
  // screen) drawn afresh, or the notice asking for a larger window while it
  // is smaller than 80 x 25. True when `latest` was drawn.
  bool resized(const console::CellGrid* latest);
  // False while the notice shows: the lesson stands still meanwhile.
  [[nodiscard]] bool fits() const { return fits_; }

 private:
  void fit_window();
  void use_pc_palette();

  FoundConsole& console_;
  HANDLE buffer_;
  std::optional<CellWriter> cells_;
  std::optional<EscapeWriter> escapes_;
  bool fits_ = true;
};

}  // namespace windows
