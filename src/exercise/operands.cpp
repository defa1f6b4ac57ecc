#include "exercise/operands.h"

namespace exercise {
namespace {

// Candidates are drawn from [10, 10 + range) until one ends in 1 or 6.
std::int16_t draw_ending_in_one_or_six(console::RandomSource& random, std::int32_t range) {
  std::int32_t value = 0;
  do {
    value = random.RANDOM(range) + 10;
  } while (value % 5 != 1);
  return static_cast<std::int16_t>(value);
}

}  // namespace

Operands draw_operands(console::RandomSource& random) {
  Operands drawn;
  do {
    drawn.p = draw_ending_in_one_or_six(random, 89);
    drawn.W = draw_ending_in_one_or_six(random, 250);
  } while (drawn.p >= drawn.W);
  return drawn;
}

}  // namespace exercise
