#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "console/cell_grid.h"
#include "escape/capabilities.h"
#include "escape/cursor_move.h"
#include "escape/output_charset.h"
#include "escape/palette.h"

namespace escape {

// How frames may be drawn on this terminal.
struct DrawingStyle {
  TerminalCapabilities terminal;
  const OutputCharset* charset = nullptr;
};

// Where the terminal writes next and with which colours: PC colour numbers,
// kTerminalColour for the terminal's own, -1 when unknown.
struct Pen {
  CursorPosition cursor;
  int foreground = -1;
  int background = -1;
};

// What one row of the terminal shows; nullopt where it is unknown.
using ShownRow = std::array<std::optional<console::Cell>, console::kScreenWidth>;

// Brings one row of the terminal up to the grid's row, from a given pen and
// row contents. Painters are cheap to copy, so the renderer can try several
// plans for a row and keep the shortest.
class RowPainter {
 public:
  // `then` is where the cursor goes after this row: the next change below,
  // or the frame's cursor.
  RowPainter(const DrawingStyle& style, const console::CellGrid& grid, int y, const Pen& pen,
             const ShownRow& shown, CursorPosition then);

  // Erases columns `from` to `to` in the colours of `attribute`, whatever
  // they showed.
  void erase(int from, int to, std::uint8_t attribute);
  // Draws every cell that does not yet show what the grid has.
  void paint_changes();

  [[nodiscard]] bool changed(int x) const;
  [[nodiscard]] bool blank(int x) const;
  // A blank the terminal can erase to: CSI n X leaves it in these colours.
  [[nodiscard]] bool erasable(int x) const;
  [[nodiscard]] const std::string& bytes() const { return bytes_; }
  [[nodiscard]] const Pen& pen() const { return pen_; }
  [[nodiscard]] const ShownRow& shown() const { return shown_; }

 private:
  [[nodiscard]] console::Cell target(int x) const;
  [[nodiscard]] bool looks_same(console::Cell a, console::Cell b) const;
  [[nodiscard]] int next_changed(int x) const;
  [[nodiscard]] int run_end(int x) const;
  [[nodiscard]] std::size_t move_cost(CursorPosition from, int next_x) const;
  [[nodiscard]] std::string move(CursorPosition from, CursorPosition to) const;
  [[nodiscard]] bool can_resend(int to_x, std::size_t budget) const;
  int paint_run(int x);
  void reach(int x);
  void set_colours(std::uint8_t attribute);
  void put(console::Cell cell);
  void advance(int columns);

  const DrawingStyle* style_;
  const console::CellGrid* grid_;
  int y_;
  Pen pen_;
  ShownRow shown_;
  CursorPosition then_;
  std::string bytes_;
};

}  // namespace escape
