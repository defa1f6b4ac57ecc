#pragma once

#include <string>
#include <string_view>

#include "console/cell_grid.h"
#include "windows/win32.h"

namespace windows {

// Turns the screen model into escape sequences (UTF-8), only what changed
// since the last frame. The program hands in the terminal edition's renderer;
// this layer sees the console alone.
class FrameEncoder {
 public:
  virtual ~FrameEncoder() = default;
  virtual std::string frame(const console::CellGrid& grid) = 0;
  // The console's contents are unknown: the next frame draws every cell.
  virtual void invalidate() = 0;
  // The notice asking for a console of at least 80 x 25.
  virtual std::string size_notice(int columns, int rows) = 0;
};

// Brings a console that takes escape sequences (Windows 10 and later,
// Windows Terminal) up to the grid: in the PC's colours as 24-bit colours,
// since such consoles show the 16 console colours in a scheme of their own
// (brown as dark yellow).
class EscapeWriter {
 public:
  EscapeWriter(HANDLE buffer, FrameEncoder& encoder) : buffer_(buffer), encoder_(encoder) {}

  void show(const console::CellGrid& grid) { write(encoder_.frame(grid)); }
  void invalidate() { encoder_.invalidate(); }
  // Shows the notice asking for a console of at least 80 x 25.
  void show_size_notice(int columns, int rows);

 private:
  void write(std::string_view utf8);

  HANDLE buffer_;
  FrameEncoder& encoder_;
};

}  // namespace windows
