#pragma once

#include <string>

#include "console/cell_grid.h"
#include "terminal/capabilities.h"
#include "terminal/charset.h"
#include "terminal/renderer.h"
#include "terminal/size_notice.h"
#include "windows/escape_writer.h"

// The terminal edition's renderer drawing on a Windows console that takes
// escape sequences, which the Windows layer cannot see on its own.
class TerminalFrames final : public windows::FrameEncoder {
 public:
  std::string frame(const console::CellGrid& grid) override { return renderer_.frame(grid); }
  void invalidate() override { renderer_.invalidate(); }
  std::string size_notice(int columns, int rows) override {
    return terminal::size_notice(columns, rows, charset_);
  }

 private:
  // What the Windows console and Windows Terminal take: 24-bit colour,
  // erasing characters in the current colours, and moves to a column or a row.
  static constexpr terminal::TerminalCapabilities kWindowsConsole{terminal::ColourMode::kTrueColour,
                                                                  true, true, true};

  terminal::OutputCharset charset_;
  terminal::Renderer renderer_{kWindowsConsole, charset_};
};
