#pragma once

#include <cstdint>
#include <random>
#include <utility>

#include "numbers/soft_extended.h"

namespace test_support {

// Random 80-bit operands in the encodings the x87 produces, weighted to
// where rounding is hard: every exponent, the edges of the range,
// subnormals, short significands (integers and decimals), zeros, infinities,
// quiet and signalling NaNs, and second operands close to the first.
class ExtendedOperands {
 public:
  explicit ExtendedOperands(std::uint64_t seed) : random_(seed) {}

  numbers::ExtendedBits one() {
    const std::uint16_t sign = coin() ? 0x8000 : 0;
    const int kind = pick(100);
    std::uint64_t significand = random_() | kIntegerBit;
    int exponent = 0;
    if (kind < 25) {
      exponent = pick(0x7FFE) + 1;
    } else if (kind < 50) {
      exponent = 0x3FFF - 70 + pick(140);  // everyday magnitudes
    } else if (kind < 60) {
      exponent = coin() ? 1 + pick(70) : 0x7FFE - pick(70);
    } else if (kind < 68) {
      significand = random_() >> (1 + pick(63));  // subnormal
    } else if (kind < 88) {
      exponent = 0x3FFF - 20 + pick(60);
      significand = short_significand();
    } else if (kind < 92) {
      significand = 0;
    } else if (kind < 95) {
      exponent = 0x7FFF;
      significand = kIntegerBit;
    } else {
      exponent = 0x7FFF;  // NaN, quiet or signalling, with a payload
      significand = kIntegerBit | (random_() >> 1) | (coin() ? std::uint64_t{1} : 0);
    }
    return {significand, static_cast<std::uint16_t>(sign | exponent)};
  }

  std::pair<numbers::ExtendedBits, numbers::ExtendedBits> pair() {
    const numbers::ExtendedBits a = one();
    if (pick(3) != 0) return {a, one()};
    numbers::ExtendedBits b = a;
    const int field = a.sign_exponent & 0x7FFF;
    if (field == 0 || field == 0x7FFF) return {a, one()};
    // Near the first: a close exponent, a nearby or equal significand, either sign.
    const int moved = field - 66 + pick(133);
    if (moved >= 1 && moved <= 0x7FFE) {
      b.sign_exponent = static_cast<std::uint16_t>((a.sign_exponent & 0x8000) | moved);
    }
    if (coin()) b.sign_exponent ^= 0x8000;
    if (coin()) {
      b.significand = (a.significand + random_() % 5 - 2) | kIntegerBit;
    } else if (coin()) {
      b.significand = random_() | kIntegerBit;
    }
    return {a, b};
  }

 private:
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

  // A few leading bits, then zeros: what small integers and short decimals
  // look like, and where ties happen.
  std::uint64_t short_significand() {
    const int kept = 1 + pick(66);
    const std::uint64_t bits = kept >= 64 ? random_() : random_() >> (64 - kept) << (64 - kept);
    return bits | kIntegerBit;
  }

  int pick(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  bool coin() { return (random_() & 1) != 0; }

  std::mt19937_64 random_;
};

}  // namespace test_support
