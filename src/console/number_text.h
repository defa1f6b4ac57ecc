#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace console {

struct IntConversion {
  std::int32_t value = 0;
  std::int32_t error = 0;  // 0, or the 1-based position of the first misfit
};

struct RealConversion {
  long double value = 0;  // 80-bit x87 format
  std::int32_t error = 0;
};

// Text to integer for a target of `target_size` bytes (the system uses 2).
// A number that converts but does not fit the target is still reported with
// error 0 and its 32-bit value; the caller decides.
IntConversion convert_integer(std::string_view text, int target_size);

// Text to real. A value beyond the largest double is an error.
RealConversion convert_real(std::string_view text);

std::string INT_STR(std::int32_t value);

// Fixed notation with `decimals` decimals, padded with blanks to `width`.
std::string STR_REAL(long double value, int width, int decimals);

std::uint8_t UPCASE(std::uint8_t byte);

}  // namespace console
