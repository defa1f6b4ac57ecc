#pragma once

#include <cstdint>
#include <string_view>

#include "oracle/text_position.h"

namespace oracle {

// The integer grammar walked plainly, position by position: blanks and tabs,
// a sign, a base prefix, then digits of the base up to the base's limit.
struct IntegerReference {
  std::int32_t error = 0;
  std::int64_t number = 0;  // before any cut to 32 bits
};

inline int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

inline IntegerReference reference_integer(std::string_view s) {
  const auto size = static_cast<std::int32_t>(s.size());
  if (size == 0) return {1, 0};
  std::int32_t i = 0;
  while (i < size && (char_at(s, i) == ' ' || char_at(s, i) == '\t')) ++i;
  bool negative = false;
  if (i < size && (char_at(s, i) == '-' || char_at(s, i) == '+')) negative = char_at(s, i++) == '-';
  int base = 10;
  if (i < size && (char_at(s, i) == '$' || char_at(s, i) == 'x' || char_at(s, i) == 'X')) {
    base = 16;
    ++i;
  } else if (i < size && char_at(s, i) == '%') {
    base = 2;
    ++i;
  } else if (i < size && char_at(s, i) == '&') {
    base = 8;
    ++i;
  } else if (i + 1 < size && char_at(s, i) == '0' &&
             (char_at(s, i + 1) == 'x' || char_at(s, i + 1) == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == size) return {size + 1, 0};
  const std::int64_t limit = base != 10 ? 4294967295LL : negative ? 2147483648LL : 2147483647LL;
  std::int64_t magnitude = 0;
  for (; i < size; ++i) {
    const int digit = digit_value(char_at(s, i));
    if (digit >= base) return {i + 1, 0};
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return {i + 1, 0};
  }
  // A 16-bit target reads a short non-decimal magnitude as a bit pattern.
  if (base != 10 && !negative && magnitude <= 0xFFFF)
    return {0, static_cast<std::int16_t>(magnitude)};
  return {0, negative ? -magnitude : magnitude};
}

}  // namespace oracle
