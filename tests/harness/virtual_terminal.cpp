/*
 * Wraps a libvterm instance and its screen so tests can feed program output and read back cells,
 * colours, the cursor and text in 1-based coordinates. Every cell query goes through cell(), which
 * converts to libvterm's 0-based row and column and swaps the colours under reverse video, so the
 * accessors report what is shown. Replies that libvterm produces reach the stored Reply through
 * send_reply, with reply_'s address registered in the constructor; copying is deleted, so that
 * address stays with the object.
 */
#include "harness/virtual_terminal.h"

#include <utility>

#include "console/cp850.h"

namespace terminal_test {
namespace {

// The argument is taken by value because the conversion rewrites it in place; indexed colours come
// out as the palette RGB that set_palette gave.
escape::Rgb to_rgb(const VTermScreen* screen, VTermColor colour) {
  vterm_screen_convert_color_to_rgb(screen, &colour);
  return {colour.rgb.red, colour.rgb.green, colour.rgb.blue};
}

// Default foreground or background alike: reverse video swaps the two.
bool is_default(const VTermColor& colour) {
  return (colour.type & VTERM_COLOR_DEFAULT_MASK) != 0;
}

int index_of(const VTermColor& colour) {
  // A default colour gives -1 even if libvterm also marks it indexed, so only an index chosen by
  // an SGR comes back.
  if (!VTERM_COLOR_IS_INDEXED(&colour) || is_default(colour)) return -1;
  return colour.indexed.idx;
}

void send_reply(const char* bytes, size_t length, void* user) {
  // `user` is the address of reply_; an empty Reply drops the bytes.
  const auto& reply = *static_cast<const VirtualTerminal::Reply*>(user);
  if (reply) reply(std::string_view(bytes, length));
}

}  // namespace

VirtualTerminal::VirtualTerminal(int columns, int rows, Reply reply)
    : reply_(std::move(reply)), vterm_(vterm_new(rows, columns)), columns_(columns), rows_(rows) {
  // Makes multibyte UTF-8 from the program land as single characters.
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, send_reply, &reply_);
  screen_ = vterm_obtain_screen(vterm_);
  // The 1 asks for a hard reset before anything is fed.
  vterm_screen_reset(screen_, 1);
}

VirtualTerminal::~VirtualTerminal() {
  vterm_free(vterm_);
}

void VirtualTerminal::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void VirtualTerminal::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
}

void VirtualTerminal::set_palette(const std::array<escape::Rgb, 16>& palette) {
  VTermState* state = vterm_obtain_state(vterm_);
  for (std::size_t i = 0; i < palette.size(); ++i) {
    VTermColor colour;
    vterm_color_rgb(&colour, palette[i].red, palette[i].green, palette[i].blue);
    vterm_state_set_palette_color(state, static_cast<int>(i), &colour);
  }
}

void VirtualTerminal::show_bold_as_bright() {
  vterm_state_set_bold_highbright(vterm_obtain_state(vterm_), 1);
}

VTermScreenCell VirtualTerminal::cell(int x, int y) const {
  VTermScreenCell out{};
  // VTermPos is row first and 0-based, so (1, 1) becomes {0, 0}.
  vterm_screen_get_cell(screen_, VTermPos{y - 1, x - 1}, &out);
  if (out.attrs.reverse) std::swap(out.fg, out.bg);
  return out;
}

char32_t VirtualTerminal::character(int x, int y) const {
  const VTermScreenCell c = cell(x, y);
  // A cell never written has chars[0] zero; only a cell's first code point is returned.
  return c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
}

int VirtualTerminal::foreground_index(int x, int y) const {
  const VTermScreenCell c = cell(x, y);
  return index_of(c.fg);
}

int VirtualTerminal::background_index(int x, int y) const {
  const VTermScreenCell c = cell(x, y);
  return index_of(c.bg);
}

escape::Rgb VirtualTerminal::foreground_rgb(int x, int y) const {
  const VTermScreenCell c = cell(x, y);
  return to_rgb(screen_, c.fg);
}

escape::Rgb VirtualTerminal::background_rgb(int x, int y) const {
  const VTermScreenCell c = cell(x, y);
  return to_rgb(screen_, c.bg);
}

bool VirtualTerminal::has_default_colours(int x, int y) const {
  const VTermScreenCell c = cell(x, y);
  return is_default(c.fg) && is_default(c.bg);
}

bool VirtualTerminal::has_default_foreground(int x, int y) const {
  const VTermScreenCell c = cell(x, y);
  return is_default(c.fg);
}

bool VirtualTerminal::has_default_background(int x, int y) const {
  const VTermScreenCell c = cell(x, y);
  return is_default(c.bg);
}

bool VirtualTerminal::bold(int x, int y) const {
  return cell(x, y).attrs.bold != 0;
}

int VirtualTerminal::cursor_x() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return pos.col + 1;
}

int VirtualTerminal::cursor_y() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &pos);
  return pos.row + 1;
}

std::string VirtualTerminal::line(int y) const {
  std::string out;
  for (int x = 1; x <= columns_; ++x) console::append_utf8(out, character(x, y));
  // On an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, leaving an empty
  // string.
  out.erase(out.find_last_not_of(' ') + 1);
  return out;
}

std::string VirtualTerminal::text() const {
  std::string out;
  for (int y = 1; y <= rows_; ++y) out += line(y) + '\n';
  return out;
}

// Rows are joined by newlines, so a match can span rows only if `utf8` holds a newline.
bool VirtualTerminal::shows(std::string_view utf8) const {
  return text().find(utf8) != std::string::npos;
}

}  // namespace terminal_test
