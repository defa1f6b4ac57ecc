/*
 * Builds the bytes for each frame by comparing the screen model with `shown_`, the copy of the
 * cells already sent. When the copy is invalid, `frame` clears the terminal and treats the cursor
 * and colours as unknown. It then walks every row and sends only the cells that differ. Before
 * each such cell, `reach` either re-sends the gap cells or calls `move_cursor`, which picks the
 * shortest sequence. `set_colours` sends an SGR only for colours that differ from the tracked
 * ones. A non-empty frame is wrapped in the sync begin and end markers.
 */
#include "terminal/renderer.h"

#include <algorithm>

namespace terminal {
namespace {

constexpr std::string_view kBeginSync = "\x1b[?2026h";
constexpr std::string_view kEndSync = "\x1b[?2026l";
constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[H\x1b[2J";

// A parameter of 1 is the default and is left out: csi(1, 'C') gives "\x1b[C", and csi(3, 'C')
// gives "\x1b[3C".
std::string csi(int n, char final_byte) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final_byte;
  return s;
}

// Home needs no parameters, so (1, 1) gives "\x1b[H". A column of 1 drops the column part, so (1,
// 5) gives "\x1b[5H", while (7, 1) gives "\x1b[1;7H".
std::string cursor_position(int x, int y) {
  std::string s = "\x1b[";
  if (y != 1 || x != 1) s += std::to_string(y);
  if (x != 1) s += ';' + std::to_string(x);
  return s + 'H';
}

void append_colour(std::string& out, bool background, int pc_colour, ColourMode colours) {
  // Foreground and background share one SGR, so a second colour is separated from the first by
  // ';'.
  if (!out.empty()) out += ';';
  if (colours == ColourMode::kTrueColour) {
    const Rgb rgb = kPcPalette[static_cast<std::size_t>(pc_colour)];
    out += background ? "48;2;" : "38;2;";
    out +=
        std::to_string(rgb.red) + ';' + std::to_string(rgb.green) + ';' + std::to_string(rgb.blue);
    return;
  }
  const int ansi = ansi_colour(pc_colour);
  // ANSI colours 8 to 15 use the bright ranges. For example, ansi 12 as a foreground gives 90 +
  // (12 & 7) = 94.
  const int base = ansi < 8 ? (background ? 40 : 30) : (background ? 100 : 90);
  out += std::to_string(base + (ansi & 7));
}

}  // namespace

Renderer::Renderer(ColourMode colours, const OutputCharset& charset)
    : colours_(colours), charset_(charset) {}

void Renderer::invalidate() {
  shown_valid_ = false;
}

console::Cell& Renderer::shown(int x, int y) {
  return shown_[static_cast<std::size_t>((y - 1) * console::kScreenWidth + (x - 1))];
}

std::string Renderer::frame(const console::CellGrid& grid) {
  std::string body;
  if (!shown_valid_) {
    body = kResetAndClear;
    // The clear sequence homes the cursor and resets the SGR, so the next cell is drawn at (1, 1)
    // and sends both of its colours.
    cursor_x_ = cursor_y_ = 1;
    foreground_ = background_ = -1;
  }
  for (int y = 1; y <= console::kScreenHeight; ++y) draw_row(grid, y, body);
  shown_valid_ = true;
  const int x = std::clamp(grid.cursor_x(), 1, console::kScreenWidth);
  const int y = std::clamp(grid.cursor_y(), 1, console::kScreenHeight);
  // With no changed cells there is nothing to sync. Only the cursor may need moving, which yields
  // an empty string when it is already in place.
  if (body.empty()) {
    move_cursor(x, y, body);
    return body;
  }
  move_cursor(x, y, body);
  std::string out;
  out.reserve(body.size() + kBeginSync.size() + kEndSync.size());
  out += kBeginSync;
  out += body;
  out += kEndSync;
  return out;
}

void Renderer::draw_row(const console::CellGrid& grid, int y, std::string& out) {
  const bool all = !shown_valid_;
  for (int x = 1; x <= console::kScreenWidth; ++x) {
    const console::Cell cell = grid.at(x, y);
    if (!all && shown(x, y) == cell) continue;
    reach(grid, x, y, out);
    draw_cell(cell, out);
    shown(x, y) = cell;
  }
}

// Puts the cursor on (x, y): by re-sending the unchanged cells up to it when
// that is shorter than a cursor move.
void Renderer::reach(const console::CellGrid& grid, int x, int y, std::string& out) {
  if (cursor_y_ == y && cursor_x_ == x) return;
  // Re-sending only works forward on the same row from a known column. A gap of 2 cells costs 2
  // bytes, against 4 for "\x1b[2C".
  if (cursor_y_ == y && cursor_x_ > 0 && cursor_x_ < x) {
    const std::string jump = csi(x - cursor_x_, 'C');
    if (can_resend(grid, x, jump.size())) {
      for (int gap = cursor_x_; gap < x; ++gap) draw_cell(grid.at(gap, y), out);
      return;
    }
  }
  move_cursor(x, y, out);
}

bool Renderer::can_resend(const console::CellGrid& grid, int to_x, std::size_t budget) const {
  std::size_t cost = 0;
  for (int x = cursor_x_; x < to_x; ++x) {
    const console::Cell cell = grid.at(x, cursor_y_);
    // A gap cell in other colours would need an SGR, which would also change the tracked colours,
    // so re-sending is refused.
    if (foreground_of(cell.attribute) != foreground_ ||
        background_of(cell.attribute) != background_) {
      return false;
    }
    cost += charset_.glyph(cell.character).size();
    if (cost > budget) return false;
  }
  return true;
}

void Renderer::move_cursor(int x, int y, std::string& out) {
  if (cursor_x_ == x && cursor_y_ == y) return;
  std::string best = cursor_position(x, y);
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  // The frame stays within the top 25 rows, so a line feed never scrolls.
  if (cursor_y_ > 0 && x == 1 && y == cursor_y_) consider("\r");
  if (cursor_y_ > 0 && x == 1 && y == cursor_y_ + 1) consider("\r\n");
  // Relative moves need a known column. After the last column only the CR forms remain usable.
  if (cursor_x_ > 0 && cursor_y_ > 0) {
    if (y == cursor_y_) {
      consider(x > cursor_x_ ? csi(x - cursor_x_, 'C') : csi(cursor_x_ - x, 'D'));
    } else if (x == cursor_x_) {
      if (y == cursor_y_ + 1) consider("\n");
      consider(y > cursor_y_ ? csi(y - cursor_y_, 'B') : csi(cursor_y_ - y, 'A'));
    }
  }
  out += best;
  cursor_x_ = x;
  cursor_y_ = y;
}

void Renderer::set_colours(std::uint8_t attribute, std::string& out) {
  const int foreground = foreground_of(attribute);
  const int background = background_of(attribute);
  std::string parameters;
  if (foreground != foreground_) append_colour(parameters, false, foreground, colours_);
  if (background != background_) append_colour(parameters, true, background, colours_);
  // No SGR is sent when both colours already match the tracked ones.
  if (parameters.empty()) return;
  out += "\x1b[";
  out += parameters;
  out += 'm';
  foreground_ = foreground;
  background_ = background;
}

void Renderer::draw_cell(console::Cell cell, std::string& out) {
  set_colours(cell.attribute, out);
  // The glyph can be several bytes, depending on the output charset.
  out += charset_.glyph(cell.character);
  // After the last column the cursor may wait for a wrap: its row is known,
  // its column is not.
  cursor_x_ = cursor_x_ >= console::kScreenWidth ? 0 : cursor_x_ + 1;
}

}  // namespace terminal
