/*
 * Checks an emulated terminal's screen against a CellGrid frame. shows_frame builds each row's
 * expected UTF-8 text from the PC glyphs, compares it with row_text and checks each cell's colours
 * through shows_colours. colour_code turns a PC colour into TerminalScreen's code for the given
 * colour mode, so the expected colours are those that mode can send.
 */
#include "output/frame_check.h"

#include <array>
#include <string>

#include "console/cp850.h"
#include "terminal/charset.h"
#include "terminal/palette.h"

namespace bench {

namespace {

int indexed_colour(int pc_colour) {
  // The 16 PC palette colours are mapped to xterm 256 indices once, on first call.
  static const std::array<int, 16> kIndexed = [] {
    std::array<int, 16> indexed{};
    for (std::size_t i = 0; i < indexed.size(); ++i) {
      indexed[i] = terminal::xterm256_index(terminal::kPcPalette[i]);
    }
    return indexed;
  }();
  return kIndexed[static_cast<std::size_t>(pc_colour)];
}

bool shows_colours(const TerminalScreen& terminal, const console::CellGrid& grid, int x, int y,
                   terminal::ColourMode mode) {
  const std::uint8_t attribute = grid.at(x, y).attribute;
  const int foreground = terminal::shown_foreground(attribute);
  const TerminalScreen::Colours want{colour_code(foreground, mode),
                                     colour_code(terminal::shown_background(attribute), mode),
                                     mode == terminal::ColourMode::kAnsi8 && foreground >= 8 &&
                                         foreground != terminal::kTerminalColour};
  TerminalScreen::Colours shown = terminal.colours_at(x, y);
  // A terminal description for 24-bit colour may send black as ANSI colour 0.
  if (mode == terminal::ColourMode::kTrueColour) {
    for (int* colour : {&shown.foreground, &shown.background}) {
      if (*colour == 0) *colour = TerminalScreen::kRgb;
    }
  }
  return shown == want;
}

}  // namespace

int colour_code(int colour, terminal::ColourMode mode) {
  if (colour == terminal::kTerminalColour) return TerminalScreen::kDefault;
  const terminal::Rgb rgb = terminal::kPcPalette[static_cast<std::size_t>(colour)];
  switch (mode) {
    case terminal::ColourMode::kTrueColour:
      return TerminalScreen::kRgb + (rgb.red << 16) + (rgb.green << 8) + rgb.blue;
    case terminal::ColourMode::kIndexed256:
      return indexed_colour(colour);
    case terminal::ColourMode::kAnsi16:
      return terminal::ansi_colour(colour);
    case terminal::ColourMode::kAnsi8:
      // Keeps only the low three bits, e.g. ANSI 9 becomes 1, with bold standing for the
      // brightness.
      return terminal::ansi_colour(colour) & 7;
  }
  return TerminalScreen::kDefault;
}

bool shows_frame(const TerminalScreen& terminal, const console::CellGrid& grid,
                 terminal::ColourMode mode) {
  for (int y = 1; y <= console::kScreenHeight; ++y) {
    std::string row;
    for (int x = 1; x <= console::kScreenWidth; ++x) {
      console::append_utf8(row, terminal::pc_glyph(grid.at(x, y).character));
      // Returns at the first cell whose colours differ, before that row's text is compared.
      if (!shows_colours(terminal, grid, x, y, mode)) return false;
    }
    if (terminal.row_text(y) != row) return false;
  }
  return true;
}

}  // namespace bench
