/*
 * Only an exact COLORTERM of "truecolor" or "24bit" gives 24-bit colour; unset or anything else
 * gives 16.
 */
#include "terminal/palette.h"

namespace terminal {

ColourMode colour_mode_from(const char* colorterm) {
  const std::string_view value = colorterm != nullptr ? colorterm : "";
  return value == "truecolor" || value == "24bit" ? ColourMode::kTrueColour : ColourMode::kAnsi16;
}

}  // namespace terminal
