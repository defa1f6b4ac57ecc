#pragma once

#include <string_view>

#include "console/cell_grid.h"
#include "terminal/charset.h"
#include "terminal/renderer.h"
#include "windows/win32.h"

namespace windows {

// Brings a console that takes escape sequences (Windows 10 and later,
// Windows Terminal) up to the grid with the terminal's renderer: only what
// changed, in the PC's colours as 24-bit colours, since such consoles show
// the 16 console colours in a scheme of their own (brown as dark yellow).
class EscapeWriter {
 public:
  explicit EscapeWriter(HANDLE buffer);

  void show(const console::CellGrid& grid);
  // The console's contents are unknown: the next frame draws every cell.
  void invalidate() { renderer_.invalidate(); }
  // Shows the notice asking for a console of at least 80 x 25.
  void show_size_notice(int columns, int rows);

 private:
  void write(std::string_view utf8);

  HANDLE buffer_;
  terminal::OutputCharset charset_;
  terminal::Renderer renderer_;
};

}  // namespace windows
