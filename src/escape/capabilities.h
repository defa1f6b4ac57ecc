#pragma once

#include "escape/palette.h"

namespace escape {

// How frames may be drawn on a terminal.
struct TerminalCapabilities {
  ColourMode colours = ColourMode::kAnsi16;
  bool erase_characters = false;  // CSI n X erases blanks in the terminal's own colours
  bool erase_in_colour = false;   // ... and in any colour (back-colour-erase)
  bool column_row_moves = false;  // CSI n G and CSI n d move the cursor
  // With 8 or 16 colours, the ANSI colour each PC colour is sent as.
  AnsiMapping ansi{};
  // With xterm's 256 colours, the one each PC colour is sent as.
  IndexedColours indexed = kNearestIndexedColours;

  friend bool operator==(const TerminalCapabilities&, const TerminalCapabilities&) = default;
};

// What the Windows console (Windows 10 and later) and Windows Terminal take:
// 24-bit colour, erasing characters in the current colours, and moves to a
// column or a row.
inline constexpr TerminalCapabilities kWindowsConsole{ColourMode::kTrueColour, true, true, true};

}  // namespace escape
