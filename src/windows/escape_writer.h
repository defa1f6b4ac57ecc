#pragma once

#include <string>
#include <string_view>

#include "console/cell_grid.h"
#include "escape/capabilities.h"
#include "escape/output_charset.h"
#include "escape/renderer.h"
#include "windows/win32.h"

namespace windows {

// Brings a console that takes escape sequences (Windows 10 and later,
// Windows Terminal) up to the grid: in the PC's colours as 24-bit colours,
// since such consoles show the 16 console colours in a scheme of their own
// (brown as dark yellow).
class EscapeWriter {
 public:
  explicit EscapeWriter(HANDLE buffer) : buffer_(buffer) {}
  EscapeWriter(const EscapeWriter&) = delete;
  EscapeWriter& operator=(const EscapeWriter&) = delete;

  void show(const console::CellGrid& grid) { write(renderer_.frame(grid)); }
  // The console's contents are unknown: the next frame draws every cell.
  void invalidate() { renderer_.invalidate(); }
  // Shows the notice asking for a console of at least 80 x 25.
  void show_size_notice(int columns, int rows);

 private:
  void write(std::string_view utf8);

  // What the Windows console and Windows Terminal take: 24-bit colour,
  // erasing characters in the current colours, and moves to a column or a row.
  static constexpr escape::TerminalCapabilities kWindowsConsole{escape::ColourMode::kTrueColour,
                                                                true, true, true};

  HANDLE buffer_;
  escape::OutputCharset charset_;
  escape::Renderer renderer_{kWindowsConsole, charset_};
};

}  // namespace windows
