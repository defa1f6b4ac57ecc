#pragma once

#include <cstdint>

namespace exercise {

// The rate p and the part W of one base-value task.
struct Operands {
  std::int16_t p = 0;
  std::int16_t W = 0;

  friend bool operator==(const Operands&, const Operands&) = default;
};

namespace detail {

// Candidates are drawn from [10, 10 + range) until one ends in 1 or 6.
template <class Random>
std::int16_t draw_ending_in_one_or_six(Random& random, std::int32_t range) {
  std::int32_t value = 0;
  do {
    value = random.RANDOM(range) + 10;
  } while (value % 5 != 1);
  return static_cast<std::int16_t>(value);
}

}  // namespace detail

// Draws p from 11, 16, ..., 96 and W from 11, 16, ..., 256 until p < W,
// p first, each candidate a fresh RANDOM of `random` (the console, or a
// random source of its own).
template <class Random>
Operands draw_operands(Random& random) {
  Operands drawn;
  do {
    drawn.p = detail::draw_ending_in_one_or_six(random, 89);
    drawn.W = detail::draw_ending_in_one_or_six(random, 250);
  } while (drawn.p >= drawn.W);
  return drawn;
}

}  // namespace exercise
