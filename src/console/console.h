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
// The lesson talks to it only, through the operations below.
class Console {
 public:
  explicit Console(Platform& platform);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  void WINDOW(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2) {
    screen_.WINDOW(x1, y1, x2, y2);
  }
  void GOTOXY(std::uint8_t x, std::uint8_t y) { screen_.GOTOXY(x, y); }
  [[nodiscard]] std::uint8_t WHEREX() const { return screen_.WHEREX(); }
  [[nodiscard]] std::uint8_t WHEREY() const { return screen_.WHEREY(); }
  void CLRSCR() { screen_.CLRSCR(); }
  void TEXTCOLOR(std::uint8_t colour) { screen_.TEXTCOLOR(colour); }
  void TEXTBACKGROUND(std::uint8_t colour) { screen_.TEXTBACKGROUND(colour); }
  void DELAY(std::uint16_t ms) { screen_.DELAY(ms); }
  void SOUND(std::uint16_t hz) { screen_.SOUND(hz); }
  void NOSOUND() { screen_.NOSOUND(); }
  std::uint8_t READKEY() { return keyboard_.READKEY(); }
  void GETTIME(std::uint16_t& h, std::uint16_t& m, std::uint16_t& s, std::uint16_t& hs) {
    clock_.GETTIME(h, m, s, hs);
  }
  // Milliseconds on the steady clock, for durations (the working time).
  std::uint64_t steady_ms() { return clock_.steady_ms(); }
  void RANDOMIZE() { random_.RANDOMIZE(); }
  std::int32_t RANDOM(std::int32_t n) { return random_.RANDOM(n); }

  template <class... Items>
  void write(const Items&... items) {
    out_.write(items...);
  }
  template <class... Items>
  void writeln(const Items&... items) {
    out_.writeln(items...);
  }
  // What the next prompt reads, passed on to the platform as a hint.
  void expect_input(InputKind kind) { platform_.expect_input(kind); }
  std::string readln(std::size_t capacity) { return in_.read_line(capacity); }
  void readln() { in_.read_line(); }

  // The window, attribute and cells as they stand, for those who watch.
  [[nodiscard]] const Screen& screen() const { return screen_; }

 private:
  Platform& platform_;
  Screen screen_;
  Keyboard keyboard_;
  LineEditor editor_;
  Clock clock_;
  RandomSource random_;
  TEXTREC input_;
  TEXTREC output_;
  TextWriter out_;
  LineReader in_;
};

}  // namespace console
