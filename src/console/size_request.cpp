/*
 * Checks a terminal against the screen size and builds the German request for a bigger window,
 * word-wrapped to the terminal's current width.
 */
#include "console/size_request.h"

#include <algorithm>

#include "console/cell_grid.h"
#include "console/cp850.h"

namespace console {

bool fits_screen(int columns, int rows) {
  return columns >= kScreenWidth && rows >= kScreenHeight;
}

std::vector<std::string> wrap_words(std::string_view text, int width) {
  // A width below 1 counts as 1, so every line takes at least one character and a long word is
  // always used up.
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  std::vector<std::string> lines(1);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t space = text.find(' ', pos);
    // Two spaces in a row give an empty word, which the inner loop skips.
    std::string_view word = text.substr(pos, space == std::string_view::npos ? space : space - pos);
    pos = space == std::string_view::npos ? text.size() : space + 1;
    while (!word.empty()) {
      std::string& line = lines.back();
      const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
      if (needed <= limit) {
        if (!line.empty()) line += ' ';
        line += word;
        word = {};
      } else if (line.empty()) {
        // A word wider than the terminal is broken where the row ends.
        line = word.substr(0, limit);
        word.remove_prefix(limit);
        lines.emplace_back();
      } else {
        // The word doesn't fit after the text already on the line, so it is tried again on a new
        // line: "ab cd" at width 4 gives "ab" and "cd".
        lines.emplace_back();
      }
    }
  }
  // A word broken exactly at a row's end leaves an empty last line, which is dropped; empty text
  // still yields one empty line.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

std::vector<std::string> size_request(int columns, int rows) {
  // Named first: clang 14 crashes on a string built straight from the literal.
  constexpr std::string_view kRequest =
      "Das Fenster ist zu klein für die Lektion. Bitte auf mindestens 80 x 25 Zeichen vergrößern"_cp850;
  std::string text(kRequest);
  // The terminal's present size is appended, so the reader sees both the size that is needed and
  // the one they have.
  text += " (jetzt " + std::to_string(columns) + " x " + std::to_string(rows) + ").";
  return wrap_words(text, columns);
}

}  // namespace console
