#pragma once

#include <cstdint>

#include "console/random_source.h"

namespace exercise {

// The rate p and the part W of one base-value task.
struct Operands {
  std::int16_t p = 0;
  std::int16_t W = 0;

  friend bool operator==(const Operands&, const Operands&) = default;
};

// Draws p from 11, 16, ..., 96 and W from 11, 16, ..., 256 until p < W,
// p first, each candidate a fresh RANDOM.
Operands draw_operands(console::RandomSource& random);

}  // namespace exercise
