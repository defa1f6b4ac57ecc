#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/clock.h"
#include "console/keyboard.h"
#include "console/line_editor.h"
#include "console/line_reader.h"
#include "console/platform.h"
#include "console/random_source.h"
#include "console/screen.h"
#include "console/text_file.h"
#include "console/text_writer.h"

namespace console {

// The whole console layer on one platform, set up as at start-up: standard
// output attached to the block writer, standard input to the line editor.
// The lesson talks to it only.
class Console {
 public:
  explicit Console(Platform& platform);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Screen screen;
  Keyboard keyboard;
  LineEditor editor;
  Clock clock;
  RandomSource random;
  TEXTREC input;
  TEXTREC output;
  TextWriter out;
  LineReader in;

  void WINDOW(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2) {
    screen.WINDOW(x1, y1, x2, y2);
  }
  void GOTOXY(std::uint8_t x, std::uint8_t y) { screen.GOTOXY(x, y); }
  [[nodiscard]] std::uint8_t WHEREX() const { return screen.WHEREX(); }
  [[nodiscard]] std::uint8_t WHEREY() const { return screen.WHEREY(); }
  void CLRSCR() { screen.CLRSCR(); }
  void TEXTCOLOR(std::uint8_t colour) { screen.TEXTCOLOR(colour); }
  void TEXTBACKGROUND(std::uint8_t colour) { screen.TEXTBACKGROUND(colour); }
  void DELAY(std::uint16_t ms) { screen.DELAY(ms); }
  void SOUND(std::uint16_t hz) { screen.SOUND(hz); }
  void NOSOUND() { screen.NOSOUND(); }
  std::uint8_t READKEY() { return keyboard.READKEY(); }
  void GETTIME(std::uint16_t& h, std::uint16_t& m, std::uint16_t& s, std::uint16_t& hs) {
    clock.GETTIME(h, m, s, hs);
  }
  void RANDOMIZE() { random.RANDOMIZE(); }
  std::int32_t RANDOM(std::int32_t n) { return random.RANDOM(n); }

  template <class... Items>
  void write(const Items&... items) {
    out.write(items...);
  }
  template <class... Items>
  void writeln(const Items&... items) {
    out.writeln(items...);
  }
  std::string readln(std::size_t capacity) { return in.read_line(capacity); }
  void readln() { in.read_line(); }
};

}  // namespace console
