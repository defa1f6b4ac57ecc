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

  // Keeps the grid to be painted; draws nothing yet.
  void update(const console::CellGrid& grid);
  // Shows the latest grid unless it is shown already, or the console has
  // been restored meanwhile.
  void paint();
  // The console's window changed its size: the screen again, or the notice
  // asking for a larger window while it is smaller than 80 x 25.
  void resized();

 private:
  void fit_window();
  void use_pc_palette();
  void draw();

  FoundConsole& console_;
  HANDLE buffer_;
  std::optional<CellWriter> cells_;
  std::optional<EscapeWriter> escapes_;
  std::optional<console::CellGrid> latest_;
  bool painted_ = true;
  bool fits_ = true;
};

}  // namespace windows
