#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "console/text_file.h"
#include "numbers/real.h"

namespace console {

// An integer written right-aligned in at least `width` columns.
struct Padded {
  std::int32_t value;
  int width;
};

// A real in fixed notation: at least `width` columns, `decimals` decimals.
struct Fixed {
  numbers::Real value;
  int width;
  int decimals;
};

// A char is written as a character; every other integer type, bytes
// included, as a number.
template <class T>
concept WrittenAsNumber =
    std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, bool>;

// Writes text into standard output's buffer; the block writer places it on
// the screen whenever the buffer fills and when the statement ends.
class TextWriter {
 public:
  explicit TextWriter(TEXTREC& output) : output_(output) {}

  void write_string(std::string_view text, int width = 0);
  void write_char(std::uint8_t byte, int width = 0);
  void write_integer(std::int32_t value, int width = 0);
  void write_real(numbers::Real value, int width, int decimals);
  void write_end();  // ends the statement: its text is on the screen
  void line_end();   // CR LF, then ends the statement

  // One statement: the items, then the write end or the line end. Items are
  // code page 850 texts, characters, integers, Padded and Fixed.
  template <class... Items>
  void write(const Items&... items) {
    (item(items), ...);
    write_end();
  }
  template <class... Items>
  void writeln(const Items&... items) {
    (item(items), ...);
    line_end();
  }

 private:
  void item(std::string_view text) { write_string(text); }
  void item(const std::string& text) { write_string(text); }
  void item(const char* text) { write_string(text); }
  void item(Padded p) { write_integer(p.value, p.width); }
  void item(Fixed f) { write_real(f.value, f.width, f.decimals); }
  void item(char c) { write_char(static_cast<std::uint8_t>(c)); }
  template <WrittenAsNumber T>
  void item(T value) {
    write_integer(static_cast<std::int32_t>(value));
  }

  void put(std::uint8_t byte);
  void put_blanks(int width, std::size_t length);
  void hand_over();

  TEXTREC& output_;
};

}  // namespace console
