#pragma once

#include "numbers/real.h"

namespace test_support {

// A literal as the lesson's real: the same value on the x87; where long
// double is wider, rounded once to the 80-bit format (literals in the tests
// are exact there, or far from a tie of the 80-bit format).
inline numbers::Real real(long double x) {
  return static_cast<numbers::Real>(x);
}

// An 80-bit value given by its fields, as the lesson's real.
inline numbers::Real real_from_bits(numbers::ExtendedBits bits) {
#if defined(PROZENT_X87_LONG_DOUBLE) && !defined(PROZENT_SOFT_REAL)
  return numbers::long_double_from(bits);
#else
  return numbers::SoftExtended::from_bits(bits);
#endif
}

}  // namespace test_support
