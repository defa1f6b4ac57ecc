/*
 * Tells whether the terminal holds the whole screen and builds the notice shown when it does not:
 * pen reset, cursor home and screen clear, then the text with the present size.
 */
#include "terminal/size_notice.h"

#include "console/cell_grid.h"
#include "console/cp850.h"

namespace terminal {

using console::operator""_cp850;

bool fits_screen(int columns, int rows) {
  return columns >= console::kScreenWidth && rows >= console::kScreenHeight;
}

std::string size_notice(int columns, int rows, const OutputCharset& charset) {
  std::string text(
      "Das Fenster ist zu klein für die Lektion. Bitte auf mindestens 80 x 25 Zeichen vergrößern"_cp850);
  text += " (jetzt " + std::to_string(columns) + " x " + std::to_string(rows) + ").";
  return "\x1b[0m\x1b[H\x1b[2J" + charset.encode(text);
}

}  // namespace terminal
