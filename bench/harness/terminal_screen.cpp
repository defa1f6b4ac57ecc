/*
 * Wraps a libvterm terminal of 25 rows and 80 columns: feed writes a program's bytes into it, and
 * row_text, contains, colours_at and cursor read the resulting screen, turning libvterm's 0-based
 * positions into 1-based ones. Bytes libvterm emits in reply go through forward_reply to the reply
 * function.
 */
#include "harness/terminal_screen.h"

#include <vterm.h>

#include <utility>

#include "console/cp850.h"

namespace bench {
namespace {

constexpr int kRows = 25;
constexpr int kColumns = 80;

int colour_code(const VTermColor& colour) {
  // Default colours map to kDefault, an indexed colour keeps its index, and RGB becomes kRgb plus
  // 0xRRGGBB, e.g. red 0x12, green 0x34, blue 0x56 give kRgb + 0x123456.
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return TerminalScreen::kDefault;
  }
  if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
  return TerminalScreen::kRgb + (colour.rgb.red << 16) + (colour.rgb.green << 8) + colour.rgb.blue;
}

void forward_reply(const char* bytes, size_t len, void* user) {
  const auto& reply = *static_cast<std::function<void(std::string_view)>*>(user);
  if (reply) reply(std::string_view(bytes, len));
}

}  // namespace

TerminalScreen::TerminalScreen(std::function<void(std::string_view)> reply)
    : vt_(vterm_new(kRows, kColumns)), reply_(std::move(reply)) {
  vterm_set_utf8(vt_, 1);
  // libvterm keeps a pointer to reply_, which stays valid because the deleted copy operations keep
  // this object at its address.
  vterm_output_set_callback(vt_, forward_reply, &reply_);
  vterm_screen_reset(vterm_obtain_screen(vt_), 1);
}

TerminalScreen::~TerminalScreen() {
  vterm_free(vt_);
}

void TerminalScreen::feed(std::string_view bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
}

std::string TerminalScreen::row_text(int row) const {
  std::string text;
  VTermScreen* screen = vterm_obtain_screen(vt_);
  for (int col = 0; col < kColumns; ++col) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row - 1, col}, &cell);
    // Empty cells become a blank, so every row has 80 characters.
    console::append_utf8(text, cell.chars[0] == 0 ? U' ' : char32_t{cell.chars[0]});
  }
  return text;
}

bool TerminalScreen::contains(std::string_view utf8) const {
  for (int row = 1; row <= kRows; ++row) {
    if (row_text(row).find(utf8) != std::string::npos) return true;
  }
  return false;
}

TerminalScreen::Colours TerminalScreen::colours_at(int x, int y) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(vterm_obtain_screen(vt_), VTermPos{y - 1, x - 1}, &cell);
  Colours colours{colour_code(cell.fg), colour_code(cell.bg), cell.attrs.bold != 0};
  // Reverse video is folded in so callers get the colours the cell shows.
  if (cell.attrs.reverse) std::swap(colours.foreground, colours.background);
  return colours;
}

std::pair<int, int> TerminalScreen::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return {position.col + 1, position.row + 1};
}

}  // namespace bench
