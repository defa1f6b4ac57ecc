#include "numbers/number_text.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace numbers {
namespace {

// Walks a text and names positions 1-based, as the error positions do.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  [[nodiscard]] bool at_end() const { return pos_ >= text_.size(); }
  [[nodiscard]] char next() const { return text_[pos_]; }
  [[nodiscard]] std::int32_t position() const { return static_cast<std::int32_t>(pos_ + 1); }
  void advance() { ++pos_; }

  bool accept(char c) {
    if (at_end() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  bool accept_either(char a, char b) { return accept(a) || accept(b); }
  void skip_blanks() {
    while (!at_end() && (next() == ' ' || next() == '\t')) ++pos_;
  }
  // Passes over a sign and tells whether it was a minus.
  bool accept_sign() {
    if (accept('-')) return true;
    accept('+');
    return false;
  }
  // "0x" or "0X" as a pair; a lone leading 0 stays a digit.
  bool accept_zero_x() {
    if (pos_ + 1 >= text_.size() || text_[pos_] != '0') return false;
    if (text_[pos_ + 1] != 'x' && text_[pos_ + 1] != 'X') return false;
    pos_ += 2;
    return true;
  }

  // The value of the next character as a digit of `base`, or -1.
  [[nodiscard]] int digit(int base) const {
    if (at_end()) return -1;
    const char c = next();
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < base ? value : -1;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

int accept_base_prefix(Scanner& s) {
  if (s.accept('$') || s.accept_either('x', 'X') || s.accept_zero_x()) return 16;
  if (s.accept('%')) return 2;
  if (s.accept('&')) return 8;
  return 10;
}

IntConversion integer_error(std::int32_t position) {
  return {0, position, true};
}

// The number as the target variable reads it: in base 16, 2 or 8 without a
// minus, a magnitude that fills the target's bits is a two's complement
// pattern ($FFFF in 16 bits is -1).
IntConversion integer_result(std::uint64_t magnitude, bool negative, int base, int target_size) {
  const int bits = std::clamp(target_size * 8, 8, 32);
  const std::int64_t span = std::int64_t{1} << bits;
  std::int64_t number =
      negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  if (base != 10 && !negative && number < span && number >= span / 2) number -= span;
  const bool fits = number >= -span / 2 && number < span / 2;
  // Saturated rather than wrapped: -$FFFFFFF6 must not pass for a count of 10.
  const std::int64_t value = std::clamp<std::int64_t>(number, INT32_MIN, INT32_MAX);
  return {static_cast<std::int32_t>(value), 0, fits};
}

constexpr int kMaxExponent = 4930;

// Beyond this a value rounds to an infinite double: the largest double and
// half its last place.
template <class Number>
Number double_overflow() {
  return static_cast<Number>(std::numeric_limits<double>::max()) + static_cast<Number>(0x1p970);
}

template <class Number>
RealConversionOf<Number> real_error(std::int32_t position) {
  return {0, position};
}

template <class Number>
Number power_of_ten(int exponent) {
  Number power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

// Reads digits into the extended value; returns how many there were.
template <class Number>
int accept_digits(Scanner& s, Number& number) {
  int count = 0;
  for (int d = s.digit(10); d >= 0; d = s.digit(10)) {
    number = number * 10 + d;
    s.advance();
    ++count;
  }
  return count;
}

// An optional exponent: E or e, a sign, at least one digit. Returns 0 or
// the error position; an exponent above 4930 is refused at its digit.
std::int32_t accept_exponent(Scanner& s, bool& divide, int& exponent) {
  if (!s.accept_either('E', 'e')) return 0;
  divide = s.accept_sign();
  if (s.digit(10) < 0) return s.position();
  for (int d = s.digit(10); d >= 0; d = s.digit(10)) {
    exponent = exponent * 10 + d;
    if (exponent > kMaxExponent) return s.position();
    s.advance();
  }
  return 0;
}

}  // namespace

IntConversion convert_integer(std::string_view text, int target_size) {
  if (text.empty()) return integer_error(1);
  Scanner s(text);
  s.skip_blanks();
  const bool negative = s.accept_sign();
  const int base = accept_base_prefix(s);
  if (s.at_end()) return integer_error(s.position());
  const std::uint64_t limit = base != 10 ? 4294967295U : negative ? 2147483648U : 2147483647U;
  std::uint64_t magnitude = 0;
  for (; !s.at_end(); s.advance()) {
    const int d = s.digit(base);
    if (d < 0) return integer_error(s.position());
    magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
    if (magnitude > limit) return integer_error(s.position());
  }
  return integer_result(magnitude, negative, base, target_size);
}

template <class Number>
RealConversionOf<Number> convert_real(std::string_view text) {
  Scanner s(text);
  s.skip_blanks();
  const bool negative = s.accept_sign();
  Number number = 0;
  const int integer_digits = accept_digits(s, number);
  int decimals = 0;
  if (s.accept('.')) decimals = accept_digits(s, number);
  if (integer_digits + decimals == 0) return real_error<Number>(s.position());

  bool divide = false;
  int exponent = 0;
  if (const std::int32_t error = accept_exponent(s, divide, exponent)) {
    return real_error<Number>(error);
  }
  if (!s.at_end()) return real_error<Number>(s.position());

  const Number mantissa = number / power_of_ten<Number>(decimals);
  const Number value = divide ? mantissa / power_of_ten<Number>(exponent)
                              : mantissa * power_of_ten<Number>(exponent);
  // Too large for the double the caller keeps: the last character completes
  // a number that does not fit.
  if (!(magnitude(value) < double_overflow<Number>())) {
    return real_error<Number>(static_cast<std::int32_t>(text.size()));
  }
  return {negative ? -value : value, 0};
}

template RealConversionOf<SoftExtended> convert_real(std::string_view text);
#ifdef PROZENT_X87_LONG_DOUBLE
template RealConversionOf<long double> convert_real(std::string_view text);
#endif

std::string INT_STR(std::int32_t value) {
  return std::to_string(value);
}

std::uint8_t UPCASE(std::uint8_t byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<std::uint8_t>(byte - ('a' - 'A')) : byte;
}

std::int64_t TRUNC(Real x) {
  // Outside the range of the result (and for NaN) the FPU answers with its
  // "integer indefinite", the smallest value; converting would be undefined.
  const auto limit = static_cast<Real>(0x1p63);
  if (!(x > -limit - 1 && x < limit)) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

}  // namespace numbers
