/*
 * Gives the colour of each xterm-256 index from 16 on (a 6×6×6 cube, then greys) and finds the
 * index nearest an RGB value.
 */
#include "escape/palette.h"

namespace escape {
namespace {

constexpr std::array<int, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

int distance(Rgb a, Rgb b) {
  const int red = a.red - b.red;
  const int green = a.green - b.green;
  const int blue = a.blue - b.blue;
  return red * red + green * green + blue * blue;
}

}  // namespace

Rgb xterm256_rgb(int index) {
  if (index >= 232) {
    // Greys step by 10: index 232 gives 8, index 255 gives 238.
    const auto grey = static_cast<std::uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  const auto level = [](int step) {
    return static_cast<std::uint8_t>(kCubeLevels[static_cast<std::size_t>(step)]);
  };
  // Cube digits in base 6: index 196 gives cube 180, steps 5, 0, 0, so (255, 0, 0).
  return {level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
}

int xterm256_index(Rgb rgb) {
  int best = 16;
  for (int index = 17; index < 256; ++index) {
    // Strict less-than keeps the lowest index on ties.
    if (distance(xterm256_rgb(index), rgb) < distance(xterm256_rgb(best), rgb)) best = index;
  }
  return best;
}

}  // namespace escape
