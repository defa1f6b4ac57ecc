#pragma once

#include <string>

#include "numbers/real.h"

namespace numbers {

// Fixed notation with `decimals` decimals, padded with blanks to `width`;
// exponent form from 10^36 on. For Real, and in the tests for either kind of
// extended value.
template <class Number>
std::string STR_REAL(Number value, int width, int decimals);

}  // namespace numbers
