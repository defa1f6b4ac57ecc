#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/real.h"

namespace numbers {

struct IntConversion {
  std::int32_t value = 0;
  std::int32_t error = 0;  // 0, or the 1-based position of the first misfit
  // Whether the number lies in the range of the target variable. A number
  // that converts but does not fit still has error 0 and its value, held to
  // the 32-bit range: the caller decides.
  bool fits = true;
};

template <class Number>
struct RealConversionOf {
  Number value = 0;
  std::int32_t error = 0;
};
using RealConversion = RealConversionOf<Real>;

// Text to integer for a target of `target_size` bytes (the system uses 2).
IntConversion convert_integer(std::string_view text, int target_size);

// Text to real. A value beyond the largest double, or an exponent above
// 4930, is an error. Computed in Real; the tests also take the hardware's
// long double and the software type to compare them.
template <class Number = Real>
RealConversionOf<Number> convert_real(std::string_view text);

std::string INT_STR(std::int32_t value);

std::uint8_t UPCASE(std::uint8_t byte);

// Drops the fraction, cutting toward zero.
std::int64_t TRUNC(Real x);

}  // namespace numbers
