#pragma once

#include <cstdint>
#include <string_view>

#include "oracle/text_position.h"

namespace oracle {

// The real grammar walked plainly: blanks and tabs, a sign, digits with at
// most one full stop (at least one digit in all), an optional exponent.
struct RealReference {
  std::int32_t error = 0;
  int mantissa_digits = 0;
  bool has_exponent = false;
  std::int64_t exponent = 0;  // its digits' value, saturated; the sign apart
};

inline RealReference misfit(RealReference r, std::int32_t index) {
  r.error = index + 1;
  return r;
}

inline bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

inline RealReference reference_real(std::string_view s) {
  const auto size = static_cast<std::int32_t>(s.size());
  RealReference r;
  std::int32_t i = 0;
  while (i < size && (char_at(s, i) == ' ' || char_at(s, i) == '\t')) ++i;
  if (i < size && (char_at(s, i) == '-' || char_at(s, i) == '+')) ++i;
  for (; i < size && is_digit(char_at(s, i)); ++i) ++r.mantissa_digits;
  if (i < size && char_at(s, i) == '.') {
    for (++i; i < size && is_digit(char_at(s, i)); ++i) ++r.mantissa_digits;
  }
  if (r.mantissa_digits == 0) return misfit(r, i);
  if (i < size && (char_at(s, i) == 'e' || char_at(s, i) == 'E')) {
    r.has_exponent = true;
    ++i;
    if (i < size && (char_at(s, i) == '-' || char_at(s, i) == '+')) ++i;
    if (i == size || !is_digit(char_at(s, i))) return misfit(r, i);
    for (; i < size && is_digit(char_at(s, i)); ++i) {
      r.exponent = r.exponent > 100000 ? r.exponent : r.exponent * 10 + (char_at(s, i) - '0');
    }
  }
  if (i < size) return misfit(r, i);
  return r;
}

}  // namespace oracle
