/*
 * Classifies how close the ANSI colour actually sent is to the ANSI colour the PC colour maps to,
 * by comparing hues with the bright bit removed.
 */
#include "escape/colour_family.h"

#include "escape/palette.h"

namespace escape {
namespace {

// ANSI's hues, black to white.
constexpr int kRed = 1;
constexpr int kGreen = 2;
constexpr int kYellow = 3;
constexpr int kBlue = 4;
constexpr int kMagenta = 5;
constexpr int kCyan = 6;

// The bright bit is masked off: 9 and 1 are both red.
int hue(int ansi) {
  return ansi & 7;
}

bool is_grey(int ansi_hue) {
  // Black and white in either brightness, so 0, 7, 8 and 15 all count as grey.
  return ansi_hue == 0 || ansi_hue == 7;
}

bool neighbours(int a, int b) {
  const auto is = [a, b](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
  // Symmetric: blue sent as cyan is a neighbour, just as cyan sent as blue is.
  return is(kCyan, kBlue) || is(kCyan, kGreen) || is(kBlue, kMagenta) || is(kRed, kMagenta);
}

}  // namespace

Kinship kinship(int pc_colour, int ansi) {
  const int wanted = hue(ansi_colour(pc_colour));
  const int shown = hue(ansi);
  // Checks run in order, so a grey sent for a grey is kSame before any other rule applies.
  if (wanted == shown || (is_grey(wanted) && is_grey(shown))) return Kinship::kSame;
  // The PC's brown is ANSI's yellow.
  if (wanted == kYellow && shown == kRed) return Kinship::kWrongAnswer;
  if (is_grey(shown)) return Kinship::kGrey;
  return neighbours(wanted, shown) ? Kinship::kNeighbour : Kinship::kOther;
}

}  // namespace escape
