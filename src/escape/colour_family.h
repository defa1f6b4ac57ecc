#pragma once

namespace escape {

// How near an ANSI colour (0 to 15) stays to the family of the PC colour
// it is sent for: the one rule of families, which the fit weighs.
enum class Kinship {
  kSame,         // its namesake, light or dark; a grey for a grey
  kNeighbour,    // a hue beside it: cyan as blue or green, blue as magenta
  kGrey,         // a grey for a hue: a panel gone flat
  kOther,        // another hue
  kWrongAnswer,  // brown as red, the colour of a wrong answer: a last resort
};

Kinship kinship(int pc_colour, int ansi);

}  // namespace escape
