#pragma once

#include "console/cell_grid.h"
#include "windows/cell_writer.h"
#include "windows/found_console.h"
#include "windows/win32.h"

namespace windows {

// The screen buffer the lesson is drawn in, 80 x 25 cells with the PC's
// colours, shown in place of the one found while the lesson runs; what the
// console showed before comes back untouched at the end.
class LessonScreen {
 public:
  explicit LessonScreen(FoundConsole& console);
  ~LessonScreen();
  LessonScreen(const LessonScreen&) = delete;
  LessonScreen& operator=(const LessonScreen&) = delete;

  // False when no screen buffer could be made.
  [[nodiscard]] bool usable() const { return buffer_ != INVALID_HANDLE_VALUE; }

  // Shows the grid, unless the console has been restored meanwhile.
  void show(const console::CellGrid& grid);

 private:
  void fit_window();
  void use_pc_palette();

  FoundConsole& console_;
  HANDLE buffer_;
  CellWriter writer_;
};

}  // namespace windows
