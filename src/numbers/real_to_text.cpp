#include "numbers/real_to_text.h"

#include <algorithm>
#include <string>

#include "numbers/exact_decimal.h"

namespace numbers {
namespace {

constexpr int kMaxDecimals = 17;
constexpr int kSignificantDigits = 17;
constexpr std::size_t kExponentFormDigits = 37;  // 10^36 and above

// The magnitude plus 2^-63 in the place of its first decimal digit, so that
// a value held a hair below a decimal half still rounds up as that half.
ExactDecimal nudged(ExtendedBits magnitude) {
  ExactDecimal digits = ExactDecimal::of(magnitude);
  if (digits.is_zero()) return digits;
  const int scale = digits.integer().empty() ? digits.leading_fraction_zeros() : 0;
  digits += ExactDecimal::nudge(scale);
  return digits;
}

// Decimals to round at: at most 17 significant digits, counted from the
// first integer digit; negative when the integer part alone is longer.
int rounding_place(const ExactDecimal& digits, int decimals) {
  const int integer_digits = static_cast<int>(digits.integer().size());
  return std::min(decimals, kSignificantDigits - integer_digits);
}

std::string exponent_form(const std::string& integer, bool negative) {
  std::string exponent = std::to_string(integer.size() - 1);
  exponent.insert(0, exponent.size() < 4 ? 4 - exponent.size() : 0, '0');
  return (negative ? "-" : " ") + integer.substr(0, 1) + "." +
         integer.substr(1, kSignificantDigits - 1) + "E+" + exponent;
}

std::string fixed_form(const ExactDecimal& digits, int decimals, bool negative) {
  std::string text = negative ? "-" : "";
  text += digits.integer().empty() ? "0" : digits.integer();
  if (decimals == 0) return text;
  std::string fraction = digits.fraction();
  fraction.resize(static_cast<std::size_t>(decimals), '0');
  return text + "." + fraction;
}

template <class Number>
std::string finite_text(Number value, int decimals) {
  const bool negative = sign_bit(value);
  ExactDecimal digits = nudged(extended_bits(magnitude(value)));
  digits.round_half_up(rounding_place(digits, decimals));
  if (digits.integer().size() >= kExponentFormDigits) {
    return exponent_form(digits.integer(), negative);
  }
  return fixed_form(digits, decimals, negative);
}

template <class Number>
std::string non_finite_text(Number value) {
  if (is_nan(value)) return "NaN";
  return sign_bit(value) ? "-Inf" : "Inf";
}

}  // namespace

template <class Number>
std::string STR_REAL(Number value, int width, int decimals) {
  const int kept_decimals = std::clamp(decimals, 0, kMaxDecimals);
  std::string text = is_finite(value) ? finite_text(value, kept_decimals) : non_finite_text(value);
  if (width > 0 && text.size() < static_cast<std::size_t>(width)) {
    text.insert(0, static_cast<std::size_t>(width) - text.size(), ' ');
  }
  return text;
}

template std::string STR_REAL(SoftExtended value, int width, int decimals);
#ifdef PROZENT_X87_LONG_DOUBLE
template std::string STR_REAL(long double value, int width, int decimals);
#endif

}  // namespace numbers
