#include "escape/row_painter.h"

#include <array>
#include <string_view>

namespace escape {
namespace {

using console::Cell;
using console::kScreenWidth;

int ansi_of(const TerminalCapabilities& terminal, bool background, int pc_colour) {
  const AnsiColours& ansi = background ? terminal.ansi.background : terminal.ansi.text;
  return ansi[static_cast<std::size_t>(pc_colour)];
}

bool bright(int pc_colour) {
  return pc_colour >= 8 && pc_colour < kTerminalColour;
}

// The SGR parameters that change one colour of the pen from `now` to
// `wanted` (both PC colours or kTerminalColour; `now` may be unknown).
void append_colour(std::string& out, bool background, int now, int wanted,
                   const TerminalCapabilities& terminal) {
  const ColourMode colours = terminal.colours;
  const auto add = [&out](std::string_view parameter) {
    if (!out.empty()) out += ';';
    out += parameter;
  };
  // With 8 colours bold lights the foreground; it goes off again with SGR 22.
  if (colours == ColourMode::kAnsi8 && !background && (now < 0 || bright(wanted) != bright(now))) {
    add(bright(wanted) ? "1" : "22");
  }
  if (wanted == kTerminalColour) {
    add(background ? "49" : "39");
    return;
  }
  switch (colours) {
    case ColourMode::kTrueColour: {
      const Rgb rgb = kPcPalette[static_cast<std::size_t>(wanted)];
      add((background ? "48;2;" : "38;2;") + std::to_string(rgb.red) + ';' +
          std::to_string(rgb.green) + ';' + std::to_string(rgb.blue));
      return;
    }
    case ColourMode::kIndexed256:
      add((background ? "48;5;" : "38;5;") +
          std::to_string(terminal.indexed[static_cast<std::size_t>(wanted)]));
      return;
    case ColourMode::kAnsi8:
      add(std::to_string((background ? 40 : 30) + (ansi_of(terminal, background, wanted) & 7)));
      return;
    case ColourMode::kAnsi16: {
      const int ansi = ansi_of(terminal, background, wanted);
      const int base = ansi < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
      add(std::to_string(base + (ansi & 7)));
      return;
    }
  }
}

}  // namespace

RowPainter::RowPainter(const DrawingStyle& style, const console::CellGrid& grid, int y,
                       const Pen& pen, const ShownRow& shown, CursorPosition then)
    : style_(&style), grid_(&grid), y_(y), pen_(pen), shown_(shown), then_(then) {}

Cell RowPainter::target(int x) const {
  return grid_->at(x, y_);
}

bool RowPainter::looks_same(Cell a, Cell b) const {
  return a.attribute == b.attribute &&
         (a.character == b.character ||
          style_->charset->glyph(a.character) == style_->charset->glyph(b.character));
}

bool RowPainter::changed(int x) const {
  const std::optional<Cell>& shown = shown_[static_cast<std::size_t>(x - 1)];
  return !shown || !looks_same(*shown, target(x));
}

bool RowPainter::blank(int x) const {
  return style_->charset->glyph(target(x).character) == " ";
}

bool RowPainter::erasable(int x) const {
  const TerminalCapabilities& terminal = style_->terminal;
  return blank(x) && terminal.erase_characters &&
         (terminal.erase_in_colour || target(x).attribute == kTerminalOwnAttribute);
}

int RowPainter::next_changed(int x) const {
  while (x <= kScreenWidth && !changed(x)) ++x;
  return x;
}

// The last column from x on that shows the same as x.
int RowPainter::run_end(int x) const {
  int end = x;
  while (end < kScreenWidth && looks_same(target(end + 1), target(x))) ++end;
  return end;
}

void RowPainter::paint_changes() {
  for (int x = next_changed(1); x <= kScreenWidth; x = next_changed(x)) x = paint_run(x);
}

// Brings the run of equal cells from x up to date, up to its last change:
// written out, or erased when blank, whichever is shorter with
// the cursor move to the next change. Returns the column after it.
int RowPainter::paint_run(int x) {
  reach(x);
  const Cell cell = target(x);
  set_colours(cell.attribute);
  int last = x;
  for (int i = x + 1, end = run_end(x); i <= end; ++i) {
    if (changed(i)) last = i;
  }
  const int count = last - x + 1;
  const int next = next_changed(last + 1);
  const std::string_view glyph = style_->charset->glyph(cell.character);
  const std::size_t onward = move_cost({last < kScreenWidth ? last + 1 : 0, y_}, next);

  std::string how;
  for (int i = 0; i < count; ++i) how += glyph;
  const std::size_t cost = how.size() + onward;
  const std::string erase = csi(count, 'X');
  const bool erases = erasable(x) && erase.size() + move_cost({x, y_}, next) < cost;
  bytes_ += erases ? erase : how;
  if (!erases) advance(count);
  for (int i = x; i <= last; ++i) shown_[static_cast<std::size_t>(i - 1)] = target(i);
  return last + 1;
}

// The bytes of the move to column `next_x` of this row, or past its end to
// wherever the cursor goes after the row.
std::size_t RowPainter::move_cost(CursorPosition from, int next_x) const {
  return move(from, next_x <= kScreenWidth ? CursorPosition{next_x, y_} : then_).size();
}

std::string RowPainter::move(CursorPosition from, CursorPosition to) const {
  return cursor_move(from, to, style_->terminal.column_row_moves);
}

void RowPainter::erase(int from, int to, std::uint8_t attribute) {
  reach(from);
  set_colours(attribute);
  bytes_ += csi(to - from + 1, 'X');
  for (int x = from; x <= to; ++x) shown_[static_cast<std::size_t>(x - 1)] = Cell{' ', attribute};
}

// Puts the cursor on column x: by re-sending the unchanged cells up to it
// when that is shorter than a cursor move.
void RowPainter::reach(int x) {
  const CursorPosition to{x, y_};
  if (pen_.cursor == to) return;
  const std::string jump = move(pen_.cursor, to);
  if (pen_.cursor.y == y_ && pen_.cursor.x > 0 && pen_.cursor.x < x && can_resend(x, jump.size())) {
    for (int gap = pen_.cursor.x; gap < x; ++gap) put(target(gap));
    return;
  }
  bytes_ += jump;
  pen_.cursor = to;
}

bool RowPainter::can_resend(int to_x, std::size_t budget) const {
  std::size_t cost = 0;
  for (int x = pen_.cursor.x; x < to_x; ++x) {
    const Cell cell = target(x);
    if (shown_foreground(cell.attribute) != pen_.foreground ||
        shown_background(cell.attribute) != pen_.background) {
      return false;
    }
    cost += style_->charset->glyph(cell.character).size();
    if (cost > budget) return false;
  }
  return true;
}

void RowPainter::set_colours(std::uint8_t attribute) {
  const int foreground = shown_foreground(attribute);
  const int background = shown_background(attribute);
  std::string parameters;
  if (foreground != pen_.foreground) {
    append_colour(parameters, false, pen_.foreground, foreground, style_->terminal);
  }
  if (background != pen_.background) {
    append_colour(parameters, true, pen_.background, background, style_->terminal);
  }
  if (parameters.empty()) return;
  bytes_ += "\x1b[" + parameters + 'm';
  pen_.foreground = foreground;
  pen_.background = background;
}

void RowPainter::put(Cell cell) {
  set_colours(cell.attribute);
  bytes_ += style_->charset->glyph(cell.character);
  advance(1);
}

// After the last column the cursor may wait for a wrap: its row is known,
// its column is not.
void RowPainter::advance(int columns) {
  pen_.cursor.x = pen_.cursor.x + columns > kScreenWidth ? 0 : pen_.cursor.x + columns;
}

}  // namespace escape
