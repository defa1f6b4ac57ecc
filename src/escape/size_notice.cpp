/*
 * Builds the notice shown when the terminal is smaller than the lesson screen. fits_screen decides
 * whether the notice is needed. size_notice clears the terminal and writes a German request that
 * includes the current size, wrapped by wrap_words to the terminal's width. The text is wrapped
 * while still in code page 850, one byte per character, and only then encoded by the charset.
 */
#include "escape/size_notice.h"

#include <algorithm>

#include "console/cell_grid.h"
#include "console/cp850.h"

namespace escape {

using console::operator""_cp850;  // NOLINT(misc-unused-using-decls): the literals use it

bool fits_screen(int columns, int rows) {
  return columns >= console::kScreenWidth && rows >= console::kScreenHeight;
}

std::vector<std::string> wrap_words(std::string_view text, int width) {
  // A width of zero or less is treated as 1, so cutting an over-long word always removes at least
  // one character.
  const auto limit = static_cast<std::size_t>(std::max(width, 1));
  // Starts with one empty line, so empty text yields a single empty line rather than none.
  std::vector<std::string> lines(1);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t space = text.find(' ', pos);
    std::string_view word = text.substr(pos, space == std::string_view::npos ? space : space - pos);
    pos = space == std::string_view::npos ? text.size() : space + 1;
    // Runs of spaces produce empty words, which this loop skips, so they never add blanks to a
    // line.
    while (!word.empty()) {
      std::string& line = lines.back();
      // With width 4, "abc defgh" puts "abc" on the first line. "defgh" then needs 3 + 1 + 5 = 9,
      // so it moves to a new line, where it is cut into "defg" and "h".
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
        lines.emplace_back();
      }
    }
  }
  // Drops an empty last line. A result that is only one empty line, as from empty text, is kept.
  if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return lines;
}

std::string size_notice(int columns, int rows, const OutputCharset& charset) {
  // Named first: clang 14 crashes on a string built straight from the literal.
  constexpr std::string_view kRequest =
      "Das Fenster ist zu klein für die Lektion. Bitte auf mindestens 80 x 25 Zeichen vergrößern"_cp850;
  std::string text(kRequest);
  text += " (jetzt " + std::to_string(columns) + " x " + std::to_string(rows) + ").";
  // Resets the attributes, homes the cursor and erases the whole display, so the notice starts at
  // the top left in the terminal's own colours.
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  const std::vector<std::string> lines = wrap_words(text, columns);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Lines are separated by CR LF, with none after the last line.
    if (i > 0) out += "\r\n";
    out += charset.encode(lines[i]);
  }
  return out;
}

}  // namespace escape
