#pragma once

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>

#include "numbers/bit_cast.h"

namespace numbers {

// The fields of an 80-bit extended value as the x87 keeps them: the 64-bit
// significand with its explicit integer bit, and the sign above the 15-bit
// exponent (bias 16383).
struct ExtendedBits {
  std::uint64_t significand = 0;
  std::uint16_t sign_exponent = 0;

  friend constexpr bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

namespace extended_detail {

__extension__ using Wide = unsigned __int128;

inline constexpr int kBias = 16383;
inline constexpr std::uint16_t kMaxExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// A finite nonzero value: significand * 2^(exponent - 63), bit 63 set.
struct Unpacked {
  bool negative;
  int exponent;
  std::uint64_t significand;
};

// A binary format to round into.
struct Format {
  int precision;  // significand bits, the leading one included
  int bias;
  int max_exponent;  // the biased exponent of infinity
};

inline constexpr Format kExtended = {64, kBias, kMaxExponent};
inline constexpr Format kDouble = {53, 1023, 0x7FF};

// The significand and biased exponent a format stores; for an overflow the
// exponent of infinity and a zero significand.
struct Rounded {
  std::uint64_t significand;
  int exponent;
};

inline constexpr int leading_zeros(Wide m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

// Shifts right and keeps any bit shifted out as a one in the last place, so
// that rounding still sees that the value lay above what remains.
inline constexpr Wide shift_right_jamming(Wide m, int count) {
  if (count == 0) return m;
  if (count >= 128) return m != 0 ? 1 : 0;
  const bool lost = (m << (128 - count)) != 0;
  return (m >> count) | (lost ? 1 : 0);
}

// Rounds (m + a little when `sticky`) * 2^(exponent - 127), m with bit 127
// set, to nearest, ties to even, gradually below the smallest normal.
inline constexpr Rounded round_to(Format format, Wide m, bool sticky, int exponent) {
  const int biased = exponent + format.bias;
  const int subnormal_shift = biased < 1 ? 1 - biased : 0;
  const int shift = 128 - format.precision + subnormal_shift;
  std::uint64_t significand = 0;
  bool up = false;
  if (shift < 128) {
    significand = static_cast<std::uint64_t>(m >> shift);
    const Wide rest = m & ((Wide{1} << shift) - 1);
    const Wide half = Wide{1} << (shift - 1);
    up = rest > half || (rest == half && (sticky || (significand & 1) != 0));
  } else if (shift == 128) {
    const Wide half = Wide{1} << 127;
    up = m > half || (m == half && sticky);
  }
  const std::uint64_t top = std::uint64_t{1} << (format.precision - 1);
  const std::uint64_t all_ones = top | (top - 1);
  int stored = subnormal_shift > 0 ? 0 : biased;
  if (up && significand == all_ones) {
    significand = top;
    ++stored;
  } else if (up) {
    ++significand;
    if (significand == top) stored = 1;  // a subnormal rounded up to the smallest normal
  }
  if (stored >= format.max_exponent) return {0, format.max_exponent};
  return {significand, stored};
}

}  // namespace extended_detail

// The x87 80-bit extended format in software: 64-bit significand, 15-bit
// exponent, subnormals, infinities and NaNs, every operation rounded to
// nearest with ties to even, bit for bit as the x87 computes it. It holds
// only the encodings the x87 produces itself.
class SoftExtended {
 public:
  constexpr SoftExtended() = default;

  // Integers convert exactly, as into long double.
  template <std::integral Integer>
  constexpr SoftExtended(Integer value) {  // NOLINT(google-explicit-constructor)
    const bool negative = value < 0;
    const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                    : static_cast<std::uint64_t>(value);
    *this = magnitude == 0 ? SoftExtended{} : pack(negative, 0, magnitude, false);
  }

  // Exact, as loading a double into the x87.
  constexpr explicit SoftExtended(double value) {
    const auto bits = numbers::bit_cast<std::uint64_t>(value);
    const bool negative = (bits >> 63) != 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (exponent == 0x7FF) {
      *this = fraction == 0 ? infinity(negative)
                            : from_fields(negative, extended_detail::kMaxExponent,
                                          extended_detail::kIntegerBit |
                                              extended_detail::kQuietBit | fraction << 11);
    } else if (exponent == 0) {
      *this = fraction == 0 ? zero(negative) : pack(negative, -1074, fraction, false);
    } else {
      *this = pack(negative, exponent - 1075, fraction | std::uint64_t{1} << 52, false);
    }
  }

  // Rounded once to the 80-bit format, whatever the platform's long double.
  explicit SoftExtended(long double value) {
    if (std::isnan(value)) {
      *this = default_nan();
    } else if (std::isinf(value)) {
      *this = infinity(std::signbit(value));
    } else if (value == 0) {
      *this = zero(std::signbit(value));
    } else {
      int exponent = 0;
      const long double fraction = std::ldexp(std::fabs(std::frexp(value, &exponent)), 64);
      const auto high = static_cast<std::uint64_t>(fraction);
      const auto low =
          static_cast<std::uint64_t>(std::ldexp(fraction - static_cast<long double>(high), 64));
      *this =
          pack(std::signbit(value), exponent - 128, extended_detail::Wide{high} << 64 | low, false);
    }
  }

  // Exact where long double has at least 64 bits and the same exponent range.
  explicit operator long double() const {
    if (is_nan()) return std::numeric_limits<long double>::quiet_NaN();
    if (is_infinite()) {
      return negative() ? -std::numeric_limits<long double>::infinity()
                        : std::numeric_limits<long double>::infinity();
    }
    if (is_zero()) return negative() ? -0.0L : 0.0L;
    const extended_detail::Unpacked u = unpack();
    const long double m = std::ldexp(static_cast<long double>(u.significand), u.exponent - 63);
    return u.negative ? -m : m;
  }

  static constexpr SoftExtended from_bits(ExtendedBits bits) {
    SoftExtended x;
    x.bits_ = bits;
    return x;
  }
  [[nodiscard]] constexpr ExtendedBits bits() const { return bits_; }

  // Rounded to nearest, ties to even, as storing the x87 register as a double.
  constexpr explicit operator double() const {
    using extended_detail::kDouble;
    using extended_detail::round_to;
    using extended_detail::Rounded;
    const std::uint64_t sign = negative() ? std::uint64_t{1} << 63 : 0;
    const std::uint64_t infinite = std::uint64_t{0x7FF} << 52;
    if (is_nan()) {
      const std::uint64_t fraction = (bits_.significand >> 11) & ((std::uint64_t{1} << 52) - 1);
      return numbers::bit_cast<double>(sign | infinite | std::uint64_t{1} << 51 | fraction);
    }
    if (is_infinite()) return numbers::bit_cast<double>(sign | infinite);
    if (is_zero()) return numbers::bit_cast<double>(sign);
    const Unpacked u = unpack();
    const Rounded r = round_to(kDouble, Wide{u.significand} << 64, false, u.exponent);
    const std::uint64_t fraction = r.significand & ((std::uint64_t{1} << 52) - 1);
    return numbers::bit_cast<double>(sign | static_cast<std::uint64_t>(r.exponent) << 52 |
                                     fraction);
  }

  // Cut toward zero. Beyond the 64-bit range, and for NaN, the x87's
  // "integer indefinite", the smallest value.
  constexpr explicit operator std::int64_t() const {
    constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
    if (is_nan() || is_infinite()) return kIndefinite;
    if (is_zero()) return 0;
    const extended_detail::Unpacked u = unpack();
    if (u.exponent < 0) return 0;
    if (u.exponent >= 63) return kIndefinite;
    const auto magnitude = static_cast<std::int64_t>(u.significand >> (63 - u.exponent));
    return u.negative ? -magnitude : magnitude;
  }

  [[nodiscard]] constexpr bool is_nan() const {
    return exponent_field() == extended_detail::kMaxExponent && (bits_.significand << 1) != 0;
  }
  [[nodiscard]] constexpr bool is_infinite() const {
    return exponent_field() == extended_detail::kMaxExponent && (bits_.significand << 1) == 0;
  }
  [[nodiscard]] constexpr bool is_zero() const {
    return exponent_field() == 0 && bits_.significand == 0;
  }
  [[nodiscard]] constexpr bool negative() const { return (bits_.sign_exponent >> 15) != 0; }

  constexpr SoftExtended operator-() const {
    return from_fields(!negative(), exponent_field(), bits_.significand);
  }
  constexpr SoftExtended operator+() const { return *this; }
  [[nodiscard]] constexpr SoftExtended magnitude() const {
    return from_fields(false, exponent_field(), bits_.significand);
  }

  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return add(a, b, false);
  }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return add(a, b, true);
  }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return multiply(a, b); }
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return divide(a, b); }
  constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // NaN is unordered, and -0 equals +0.
  friend constexpr std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (a.is_nan() || b.is_nan()) return std::partial_ordering::unordered;
    if (a.is_zero() && b.is_zero()) return std::partial_ordering::equivalent;
    if (a.negative() != b.negative()) {
      return a.negative() ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    const std::partial_ordering magnitudes = a.magnitude_key() <=> b.magnitude_key();
    // NOLINTNEXTLINE(modernize-use-nullptr): an ordering reverses against a literal 0
    return a.negative() ? 0 <=> magnitudes : magnitudes;
  }
  // Not std::is_eq, which emscripten's libc++ does not have yet.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) {
    return (a <=> b) == std::partial_ordering::equivalent;
  }

 private:
  using Wide = extended_detail::Wide;
  using Unpacked = extended_detail::Unpacked;

  [[nodiscard]] constexpr std::uint16_t exponent_field() const {
    return static_cast<std::uint16_t>(bits_.sign_exponent & extended_detail::kMaxExponent);
  }
  // Orders magnitudes: subnormals have exponent 0, normals the integer bit.
  [[nodiscard]] constexpr Wide magnitude_key() const {
    return Wide{exponent_field()} << 64 | bits_.significand;
  }

  static constexpr SoftExtended from_fields(bool negative, std::uint16_t exponent,
                                            std::uint64_t significand) {
    const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
    return from_bits({significand, static_cast<std::uint16_t>(sign | exponent)});
  }
  static constexpr SoftExtended zero(bool negative) { return from_fields(negative, 0, 0); }
  static constexpr SoftExtended infinity(bool negative) {
    return from_fields(negative, extended_detail::kMaxExponent, extended_detail::kIntegerBit);
  }
  // What an invalid operation gives: the negative quiet NaN.
  static constexpr SoftExtended default_nan() {
    return from_fields(true, extended_detail::kMaxExponent,
                       extended_detail::kIntegerBit | extended_detail::kQuietBit);
  }

  // Finite and nonzero only.
  [[nodiscard]] constexpr Unpacked unpack() const {
    const int field = exponent_field();
    const int shift = std::countl_zero(bits_.significand);
    return {negative(), (field == 0 ? 1 : field) - extended_detail::kBias - shift,
            bits_.significand << shift};
  }

  // Rounds (m + a little when `sticky`) * 2^exponent. The callers never pass
  // m = 0; were it passed, the shift below would be by 128, undefined.
  static constexpr SoftExtended pack(bool negative, int exponent, Wide m, bool sticky) {
    if (m == 0) return zero(negative);
    const int shift = extended_detail::leading_zeros(m);
    const extended_detail::Rounded r = extended_detail::round_to(
        extended_detail::kExtended, m << shift, sticky, exponent + 127 - shift);
    if (r.exponent == extended_detail::kMaxExponent) return infinity(negative);
    return from_fields(negative, static_cast<std::uint16_t>(r.exponent), r.significand);
  }

  // The x87's choice between NaN operands: the larger significand (so a
  // quiet one before a signalling one), on a tie the positive one; the
  // result is quiet.
  static constexpr SoftExtended propagate_nan(SoftExtended a, SoftExtended b) {
    const auto quiet = [](SoftExtended x) {
      return from_fields(x.negative(), x.exponent_field(),
                         x.bits_.significand | extended_detail::kQuietBit);
    };
    if (!b.is_nan()) return quiet(a);
    if (!a.is_nan()) return quiet(b);
    if (a.bits_.significand != b.bits_.significand) {
      return quiet(a.bits_.significand > b.bits_.significand ? a : b);
    }
    return quiet(a.negative() ? b : a);
  }

  static constexpr SoftExtended add(SoftExtended a, SoftExtended b, bool subtract) {
    if (a.is_nan() || b.is_nan()) return propagate_nan(a, b);
    if (subtract) b = -b;
    if (a.is_infinite() && b.is_infinite() && a.negative() != b.negative()) return default_nan();
    if (a.is_infinite()) return a;
    if (b.is_infinite()) return b;
    if (a.is_zero() && b.is_zero()) return zero(a.negative() && b.negative());
    if (a.is_zero()) return b;
    if (b.is_zero()) return a;
    Unpacked x = a.unpack();
    Unpacked y = b.unpack();
    if (a.magnitude_key() < b.magnitude_key()) std::swap(x, y);
    // 62 bits of room below the significands keep the rounding exact.
    const Wide larger = Wide{x.significand} << 62;
    const Wide smaller =
        extended_detail::shift_right_jamming(Wide{y.significand} << 62, x.exponent - y.exponent);
    if (x.negative == y.negative)
      return pack(x.negative, x.exponent - 125, larger + smaller, false);
    const Wide difference = larger - smaller;
    if (difference == 0) return zero(false);
    return pack(x.negative, x.exponent - 125, difference, false);
  }

  static constexpr SoftExtended multiply(SoftExtended a, SoftExtended b) {
    if (a.is_nan() || b.is_nan()) return propagate_nan(a, b);
    const bool negative = a.negative() != b.negative();
    if ((a.is_infinite() && b.is_zero()) || (a.is_zero() && b.is_infinite())) return default_nan();
    if (a.is_infinite() || b.is_infinite()) return infinity(negative);
    if (a.is_zero() || b.is_zero()) return zero(negative);
    const Unpacked x = a.unpack();
    const Unpacked y = b.unpack();
    return pack(negative, x.exponent + y.exponent - 126, Wide{x.significand} * y.significand,
                false);
  }

  static constexpr SoftExtended divide(SoftExtended a, SoftExtended b) {
    if (a.is_nan() || b.is_nan()) return propagate_nan(a, b);
    const bool negative = a.negative() != b.negative();
    if ((a.is_infinite() && b.is_infinite()) || (a.is_zero() && b.is_zero())) return default_nan();
    if (a.is_infinite() || b.is_zero()) return infinity(negative);
    if (a.is_zero() || b.is_infinite()) return zero(negative);
    const Unpacked x = a.unpack();
    const Unpacked y = b.unpack();
    // Long division in two steps of 64 bits: 127 or 128 quotient bits and
    // whether a remainder is left.
    const Wide dividend = Wide{x.significand} << 63;
    const Wide high = dividend / y.significand;
    const Wide rest = (dividend % y.significand) << 64;
    const Wide low = rest / y.significand;
    const bool sticky = rest % y.significand != 0;
    return pack(negative, x.exponent - y.exponent - 127, high << 64 | low, sticky);
  }

  ExtendedBits bits_;
};

}  // namespace numbers
