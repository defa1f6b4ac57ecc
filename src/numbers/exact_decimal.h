#pragma once

#include <string>

#include "numbers/soft_extended.h"

namespace numbers {

// A non-negative decimal number held exactly as digits, so that rounding a
// real for writing never suffers a second rounding error.
class ExactDecimal {
 public:
  ExactDecimal() = default;
  // `digits` with the last `fraction_length` of them after the decimal point.
  ExactDecimal(const std::string& digits, int fraction_length);

  // Every digit of a finite, non-negative 80-bit value.
  static ExactDecimal of(ExtendedBits magnitude);
  // 2^-63 divided by 10^scale.
  static ExactDecimal nudge(int scale);

  ExactDecimal& operator+=(const ExactDecimal& other);

  // Rounds, a half up, to `decimals` decimal places; a negative count rounds
  // to a power of ten in the integer part and zeroes the digits after it.
  void round_half_up(int decimals);

  [[nodiscard]] bool is_zero() const;
  // Digits of the integer part without leading zeros ("" for 0).
  [[nodiscard]] const std::string& integer() const { return integer_; }
  [[nodiscard]] const std::string& fraction() const { return fraction_; }
  // Zeros right after the decimal point before the first nonzero digit.
  [[nodiscard]] int leading_fraction_zeros() const;

 private:
  void strip_leading_zeros();

  std::string integer_;
  std::string fraction_;
};

}  // namespace numbers
