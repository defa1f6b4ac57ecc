#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "console/cp850.h"
#include "escape/output_charset.h"

namespace terminal {

// The name of the character set the locale gives the terminal (after
// setlocale(LC_CTYPE, "")), e.g. "UTF-8" or "ISO-8859-15".
std::string locale_charset();

bool is_utf8(std::string_view charset);

// UTF-8 text in the given character set, '?' for each character it lacks.
std::string from_utf8(std::string_view utf8, std::string_view charset);

// How each code page 850 byte looks in `charset`: '?' stands in for a
// character it lacks.
escape::OutputCharset output_charset(std::string_view charset);

using console::pc_glyph;

// The terminal's input bytes as UTF-8, for a locale that is not UTF-8. A
// character split across reads is kept until its end arrives; a byte the
// charset cannot read is dropped.
class InputCharset {
 public:
  explicit InputCharset(std::string_view charset);
  ~InputCharset();
  InputCharset(const InputCharset&) = delete;
  InputCharset& operator=(const InputCharset&) = delete;

  std::string to_utf8(std::string_view bytes);

 private:
  struct Converter;
  std::unique_ptr<Converter> converter_;  // null when the input already is UTF-8
  std::string pending_;
};

}  // namespace terminal
