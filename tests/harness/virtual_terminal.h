#pragma once

#include <vterm.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "escape/palette.h"

namespace terminal_test {

// A real terminal emulator (libvterm) in memory: whatever a test feeds it
// lands in its cells as it would on a pupil's screen. Coordinates are 1-based.
// Its answers to queries (a cursor position report and the like) go to
// `reply`, as a terminal sends them back to the program.
class VirtualTerminal {
 public:
  using Reply = std::function<void(std::string_view)>;

  VirtualTerminal(int columns, int rows, Reply reply = {});
  ~VirtualTerminal();
  VirtualTerminal(const VirtualTerminal&) = delete;
  VirtualTerminal& operator=(const VirtualTerminal&) = delete;

  void feed(std::string_view bytes);
  void resize(int columns, int rows);
  // The RGB values colours 0 to 15 show.
  void set_palette(const std::array<escape::Rgb, 16>& palette);
  // Bold text in colours 0 to 7 shows in 8 to 15, as xterm shows it.
  void show_bold_as_bright();

  [[nodiscard]] int columns() const { return columns_; }
  [[nodiscard]] int rows() const { return rows_; }

  [[nodiscard]] char32_t character(int x, int y) const;  // ' ' for an empty cell
  // The colours a cell shows (reverse video already applied): the palette
  // index an SGR gave (-1 for the default or a 24-bit colour) and its RGB
  // value.
  [[nodiscard]] int foreground_index(int x, int y) const;
  [[nodiscard]] int background_index(int x, int y) const;
  [[nodiscard]] escape::Rgb foreground_rgb(int x, int y) const;
  [[nodiscard]] escape::Rgb background_rgb(int x, int y) const;
  [[nodiscard]] bool has_default_colours(int x, int y) const;
  [[nodiscard]] bool has_default_foreground(int x, int y) const;
  [[nodiscard]] bool has_default_background(int x, int y) const;
  [[nodiscard]] bool bold(int x, int y) const;

  [[nodiscard]] int cursor_x() const;
  [[nodiscard]] int cursor_y() const;

  // A row as UTF-8 text, trailing blanks removed; the whole screen as rows
  // joined by newlines.
  [[nodiscard]] std::string line(int y) const;
  [[nodiscard]] std::string text() const;
  [[nodiscard]] bool shows(std::string_view utf8) const;

 private:
  [[nodiscard]] VTermScreenCell cell(int x, int y) const;

  Reply reply_;
  VTerm* vterm_;
  VTermScreen* screen_;
  int columns_;
  int rows_;
};

}  // namespace terminal_test
