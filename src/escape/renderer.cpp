#include "escape/renderer.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace escape {
namespace {

constexpr std::string_view kBeginSync = "\x1b[?2026h";
constexpr std::string_view kEndSync = "\x1b[?2026l";
constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[H\x1b[2J";
// Erase plans tried per row, for its most frequent blank colours.
constexpr std::size_t kErasePlans = 3;

struct EraseSpan {
  int from = 0;
  int to = 0;
  std::uint8_t attribute = 0;
  int cells = 0;
};

// For each colour of the row's changed blanks that the terminal can erase
// to, the span from its first to its last such cell; the most frequent
// colours first.
std::vector<EraseSpan> erase_spans(const RowPainter& painter, const console::CellGrid& grid,
                                   int y) {
  std::map<std::uint8_t, EraseSpan> spans;
  for (int x = 1; x <= console::kScreenWidth; ++x) {
    if (!painter.changed(x) || !painter.erasable(x)) continue;
    const std::uint8_t attribute = grid.at(x, y).attribute;
    EraseSpan& span = spans.try_emplace(attribute, EraseSpan{x, x, attribute, 0}).first->second;
    span.to = x;
    ++span.cells;
  }
  std::vector<EraseSpan> sorted;
  sorted.reserve(spans.size());
  for (const auto& entry : spans) sorted.push_back(entry.second);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const EraseSpan& a, const EraseSpan& b) { return a.cells > b.cells; });
  if (sorted.size() > kErasePlans) sorted.resize(kErasePlans);
  return sorted;
}

CursorPosition frame_cursor(const console::CellGrid& grid) {
  return {std::clamp(grid.cursor_x(), 1, console::kScreenWidth),
          std::clamp(grid.cursor_y(), 1, console::kScreenHeight)};
}

}  // namespace

Renderer::Renderer(const TerminalCapabilities& terminal, const OutputCharset& charset)
    : style_{terminal, &charset} {}

void Renderer::invalidate() {
  for (ShownRow& row : shown_) row.fill(std::nullopt);
  cleared_ = false;
}

std::string Renderer::frame(const console::CellGrid& grid) {
  std::string body;
  if (!cleared_) {
    // A cleared terminal shows blanks in its own colours everywhere.
    body = kResetAndClear;
    pen_ = Pen{{1, 1}, kTerminalColour, kTerminalColour};
    for (ShownRow& row : shown_) row.fill(console::Cell{' ', kTerminalOwnAttribute});
    cleared_ = true;
  }
  find_changed_rows(grid);
  for (int y = 1; y <= console::kScreenHeight; ++y) draw_row(grid, y, body);
  const CursorPosition cursor = frame_cursor(grid);
  body += cursor_move(pen_.cursor, cursor, style_.terminal.column_row_moves);
  pen_.cursor = cursor;
  // A terminal could show a frame that changes several rows half done, so
  // such a frame goes between synchronized-output marks; a change within one
  // row (a star, a typed character) cannot tear.
  if (std::count_if(first_change_.begin(), first_change_.end(), [](int x) { return x > 0; }) < 2) {
    return body;
  }
  std::string out;
  out.reserve(body.size() + kBeginSync.size() + kEndSync.size());
  out += kBeginSync;
  out += body;
  out += kEndSync;
  return out;
}

void Renderer::find_changed_rows(const console::CellGrid& grid) {
  for (int y = 1; y <= console::kScreenHeight; ++y) {
    const auto row = static_cast<std::size_t>(y - 1);
    const RowPainter painter(style_, grid, y, pen_, shown_[row], {});
    int x = 1;
    while (x <= console::kScreenWidth && !painter.changed(x)) ++x;
    first_change_[row] = x <= console::kScreenWidth ? x : 0;
  }
}

// Where the cursor goes after row y: the first change below it, or the
// frame's cursor.
CursorPosition Renderer::after_row(const console::CellGrid& grid, int y) const {
  for (int below = y + 1; below <= console::kScreenHeight; ++below) {
    const int x = first_change_[static_cast<std::size_t>(below - 1)];
    if (x > 0) return {x, below};
  }
  return frame_cursor(grid);
}

// Draws the row's changes as they are, or after erasing a span of one of
// its blank colours first, whichever is shorter.
void Renderer::draw_row(const console::CellGrid& grid, int y, std::string& out) {
  const auto row = static_cast<std::size_t>(y - 1);
  if (first_change_[row] == 0) return;
  const CursorPosition then = after_row(grid, y);
  RowPainter best(style_, grid, y, pen_, shown_[row], then);
  const std::vector<EraseSpan> spans = erase_spans(best, grid, y);
  best.paint_changes();
  for (const EraseSpan& span : spans) {
    RowPainter plan(style_, grid, y, pen_, shown_[row], then);
    plan.erase(span.from, span.to, span.attribute);
    plan.paint_changes();
    if (plan.bytes().size() < best.bytes().size()) best = plan;
  }
  out += best.bytes();
  pen_ = best.pen();
  shown_[row] = best.shown();
}

}  // namespace escape
