#pragma once

#include <string>

namespace console {

// Fixed notation with `decimals` decimals, padded with blanks to `width`;
// exponent form from 10^36 on.
std::string STR_REAL(long double value, int width, int decimals);

}  // namespace console
