#pragma once

#include <array>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "numbers/bit_cast.h"
#include "numbers/soft_extended.h"

// Where long double is the x87's 80-bit format, the hardware computes every
// value of the lesson; elsewhere (WebAssembly, MSVC) the software type does,
// to the same bits. PROZENT_SOFT_REAL takes the software type on x86 too.
#if LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && (defined(__x86_64__) || defined(__i386__))
#define PROZENT_X87_LONG_DOUBLE 1
#endif

namespace numbers {

// The arithmetic of judging and of every real the lesson writes.
#if defined(PROZENT_X87_LONG_DOUBLE) && !defined(PROZENT_SOFT_REAL)
using Real = long double;
#else
using Real = SoftExtended;
#endif

// The same questions asked of either kind of extended value.
inline bool is_nan(long double x) {
  return std::isnan(x);
}
inline bool is_finite(long double x) {
  return std::isfinite(x);
}
inline bool sign_bit(long double x) {
  return std::signbit(x);
}
inline long double magnitude(long double x) {
  return std::fabs(x);
}

constexpr bool is_nan(SoftExtended x) {
  return x.is_nan();
}
constexpr bool is_finite(SoftExtended x) {
  return !x.is_nan() && !x.is_infinite();
}
constexpr bool sign_bit(SoftExtended x) {
  return x.negative();
}
constexpr SoftExtended magnitude(SoftExtended x) {
  return x.magnitude();
}
constexpr ExtendedBits extended_bits(SoftExtended x) {
  return x.bits();
}

#ifdef PROZENT_X87_LONG_DOUBLE
// The register's ten bytes, little-endian, and back.
inline ExtendedBits extended_bits(long double x) {
  const auto bytes = numbers::bit_cast<std::array<std::uint8_t, sizeof(long double)>>(x);
  ExtendedBits bits;
  for (std::size_t i = 0; i < 8; ++i) bits.significand |= std::uint64_t{bytes[i]} << (8 * i);
  bits.sign_exponent = static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8);
  return bits;
}

inline long double long_double_from(ExtendedBits bits) {
  std::array<std::uint8_t, sizeof(long double)> bytes{};
  for (std::size_t i = 0; i < 8; ++i) {
    bytes[i] = static_cast<std::uint8_t>(bits.significand >> (8 * i));
  }
  bytes[8] = static_cast<std::uint8_t>(bits.sign_exponent);
  bytes[9] = static_cast<std::uint8_t>(bits.sign_exponent >> 8);
  return numbers::bit_cast<long double>(bytes);
}
#endif

}  // namespace numbers
