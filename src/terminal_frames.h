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
  terminal::OutputCharset charset_;
  terminal::Renderer renderer_{terminal::kWindowsConsole, charset_};
};
