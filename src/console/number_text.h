#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace console {

// The arithmetic of this layer is that of the x87 80-bit format.
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the 80-bit x87 format with a 64-bit significand");

struct IntConversion {
  std::int32_t value = 0;
  std::int32_t error = 0;  // 0, or the 1-based position of the first misfit
  // Whether the number lies in the range of the target variable. A number
  // that converts but does not fit still has error 0 and its value, held to
  // the 32-bit range: the caller decides.
  bool fits = true;
};

struct RealConversion {
  long double value = 0;  // 80-bit x87 format
  std::int32_t error = 0;
};

// Text to integer for a target of `target_size` bytes (the system uses 2).
IntConversion convert_integer(std::string_view text, int target_size);

// Text to real. A value beyond the largest double, or an exponent above
// 4930, is an error.
RealConversion convert_real(std::string_view text);

std::string INT_STR(std::int32_t value);

std::uint8_t UPCASE(std::uint8_t byte);

// Drops the fraction, cutting toward zero.
std::int64_t TRUNC(long double x);

}  // namespace console
