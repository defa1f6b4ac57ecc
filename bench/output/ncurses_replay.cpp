#include "output/ncurses_replay.h"

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <utility>

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include "escape/palette.h"
#include "harness/model_comparison.h"
#include "harness/virtual_terminal.h"
#include "terminal/charset.h"

namespace bench {
namespace {

// The bytes waiting on the terminal side, shown on `screen` and counted.
std::size_t drain(int master, terminal_test::VirtualTerminal& screen) {
  std::size_t total = 0;
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t n = read(master, buffer.data(), buffer.size());
    if (n <= 0) return total;
    screen.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)));
    total += static_cast<std::size_t>(n);
  }
}

// For 24-bit colour xterm-direct2, whose SGR 38:2:r:g:b libvterm reads;
// xterm-direct's 38:2::r:g:b (with the empty colour space) it ignores.
const char* terminal_name(escape::ColourMode mode) {
  switch (mode) {
    case escape::ColourMode::kAnsi8:
      return "xterm";
    case escape::ColourMode::kTrueColour:
      return "xterm-direct2";
    default:
      return "xterm-256color";
  }
}

// The ncurses colour number for a PC colour, -1 for the terminal's own.
int ncurses_colour(int colour, escape::ColourMode mode) {
  if (colour == escape::kTerminalColour) return -1;
  const escape::Rgb rgb = escape::kPcPalette[static_cast<std::size_t>(colour)];
  switch (mode) {
    case escape::ColourMode::kTrueColour:
      return (rgb.red << 16) + (rgb.green << 8) + rgb.blue;
    case escape::ColourMode::kIndexed256:
      return escape::xterm256_index(rgb);
    case escape::ColourMode::kAnsi16:
      return escape::ansi_colour(colour);
    case escape::ColourMode::kAnsi8:
      return escape::ansi_colour(colour) & 7;
  }
  return -1;
}

// The colour pairs as a program would set them up: one for each combination
// of colours the frames use, made when first needed, since xterm's 8 colours
// allow only 64 pairs. Bit 7 of an attribute lights the background.
class ColourPairs {
 public:
  explicit ColourPairs(escape::ColourMode mode) : mode_(mode) { use_default_colors(); }

  int pair_for(std::uint8_t attribute) {
    const std::pair<int, int> colours{ncurses_colour(escape::shown_foreground(attribute), mode_),
                                      ncurses_colour(escape::shown_background(attribute), mode_)};
    const auto [it, added] = pairs_.try_emplace(colours, static_cast<int>(pairs_.size()) + 1);
    if (added && init_extended_pair(it->second, colours.first, colours.second) == ERR) {
      throw std::runtime_error("ncurses has no colour pair left");
    }
    return it->second;
  }

 private:
  escape::ColourMode mode_;
  std::map<std::pair<int, int>, int> pairs_;
};

// With 8 colours bold lights the foreground.
attr_t attributes(std::uint8_t attribute, escape::ColourMode mode) {
  const int foreground = escape::shown_foreground(attribute);
  const bool bold = mode == escape::ColourMode::kAnsi8 && foreground >= 8 &&
                    foreground != escape::kTerminalColour;
  return bold ? A_BOLD : A_NORMAL;
}

void draw(const console::CellGrid& grid, escape::ColourMode mode, ColourPairs& pairs) {
  for (int y = 1; y <= console::kScreenHeight; ++y) {
    for (int x = 1; x <= console::kScreenWidth; ++x) {
      const console::Cell cell = grid.at(x, y);
      const std::array<wchar_t, 2> text = {static_cast<wchar_t>(terminal::pc_glyph(cell.character)),
                                           L'\0'};
      cchar_t c{};
      int pair = pairs.pair_for(cell.attribute);
      setcchar(&c, text.data(), attributes(cell.attribute, mode), 0, &pair);
      mvadd_wch(y - 1, x - 1, &c);  // the last cell cannot advance the cursor: ERR, but drawn
    }
  }
  move(grid.cursor_y() - 1, grid.cursor_x() - 1);
  refresh();
}

// A pseudo-terminal of 80 x 25 whose terminal side is read without waiting.
struct Pty {
  int master = -1;
  int slave = -1;
  Pty() {
    winsize size{console::kScreenHeight, console::kScreenWidth, 0, 0};
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() {
    close(master);
    close(slave);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;
};

}  // namespace

NcursesBytes ncurses_bytes(const std::vector<console::CellGrid>& frames, escape::ColourMode mode) {
  std::setlocale(LC_ALL, "C.UTF-8");
  Pty pty;
  FILE* out = fdopen(dup(pty.slave), "w");
  FILE* in = fdopen(dup(pty.slave), "r");
  SCREEN* screen = newterm(terminal_name(mode), out, in);
  if (screen == nullptr) throw std::runtime_error("newterm failed");
  set_term(screen);
  start_color();
  ColourPairs pairs(mode);
  terminal_test::VirtualTerminal shown(console::kScreenWidth, console::kScreenHeight);
  NcursesBytes bytes;
  bytes.setup = drain(pty.master, shown);
  for (const console::CellGrid& grid : frames) {
    draw(grid, mode, pairs);
    bytes.frames += drain(pty.master, shown);
    // ncurses leaves the cursor where it last drew: only the cells count.
    if (!terminal_test::first_cell_difference(shown, grid, mode).empty()) ++bytes.wrong_frames;
  }
  endwin();
  delscreen(screen);
  std::fclose(out);
  std::fclose(in);
  return bytes;
}

}  // namespace bench
