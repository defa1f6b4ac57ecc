#pragma once

#include <cstdint>

#include "numbers/real.h"

namespace exercise {

// G = W / p * 100 in the extended format, division first. `Number` is the
// lesson's Real; the tests also take each kind of extended value.
template <class Number = numbers::Real>
Number expected_base_value(std::int32_t p, std::int32_t W) {
  const Number quotient = static_cast<Number>(W) / static_cast<Number>(p);
  return quotient * 100;
}

// Right exactly when the answer lies strictly within 0.2 of G.
template <class Number = numbers::Real>
bool is_right(double answer, std::int32_t p, std::int32_t W) {
  const Number tolerance = static_cast<Number>(2) / 10;  // 0.2 rounded once, as the literal
  const Number G = expected_base_value<Number>(p, W);
  const Number lower = G - tolerance;
  const Number upper = G + tolerance;
  const auto typed = static_cast<Number>(answer);
  return typed > lower && typed < upper;
}

}  // namespace exercise
