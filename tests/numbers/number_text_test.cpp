/*
 * Tests the conversions between text and numbers: convert_integer and convert_real, which return a
 * value and an error position, 0 when the whole text is read; STR_REAL and INT_STR, which write
 * numbers; and UPCASE. A non-zero error is the 1-based position of the first character that cannot
 * be taken, or length + 1 when the text ends too early: "7 " gives 2, "12,5" gives 3, "" gives 1
 * and three blanks give 4. convert_integer also reports whether the value fits a target of the
 * given size in bytes. Table tests pin exact results, while seeded RandomText runs check the rules
 * across many texts and compare with strtold.
 */
#include "numbers/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "numbers/real_to_text.h"
#include "support/real_values.h"

namespace numbers {
namespace {

using test_support::real;
using test_support::real_from_bits;

// One integer case: the text, the value expected and the error position expected.
struct IntegerCase {
  std::string text;
  std::int32_t value;
  std::int32_t error;
};

TEST(ConvertInteger, FollowsTheTableOfTexts) {
  // All read with target size 2; a hex text of up to four digits is taken as a 16-bit pattern, so
  // $8000 gives -32768 and $FFFF gives -1. An overflow is reported at the digit that overflows:
  // "2147483648" fails at 10, its last digit.
  const IntegerCase cases[] = {
      {"", 0, 1},
      {"7", 7, 0},
      {" 7", 7, 0},
      {"\t9", 9, 0},
      {"7 ", 0, 2},
      {"+7", 7, 0},
      {"-3", -3, 0},
      {"007", 7, 0},
      {"2.5", 0, 2},
      {"12,5", 0, 3},
      {"abc", 0, 1},
      {"1e2", 0, 2},
      {"-", 0, 2},
      {"+-5", 0, 2},
      {"   ", 0, 4},
      {"$A", 10, 0},
      {"x1A", 26, 0},
      {"0x10", 16, 0},
      {"0x", 0, 3},
      {"%101", 5, 0},
      {"&17", 15, 0},
      {"$FFFF", -1, 0},
      {"-$10", -16, 0},
      {"2147483647", 2147483647, 0},
      {"2147483648", 0, 10},
      {"-2147483648", -2147483647 - 1, 0},
      {"-2147483649", 0, 11},
      // beyond the table
      {"$7FFF", 32767, 0},
      {"$8000", -32768, 0},
      {"X0f", 15, 0},
      {"%102", 0, 4},
      {"&8", 0, 2},
      {"$G", 0, 2},
      {"0", 0, 0},
      {"0X1f", 31, 0},
      {"-0x10", -16, 0},
      {"$", 0, 2},
      {" -", 0, 3},
      {"$FFFFFFFF", 2147483647, 0},
      {"$100000000", 0, 10},
      {"&40000000000", 0, 12},
      {"%111111111111111111111111111111111", 0, 34},
      {std::string("1\0", 2), 0, 2},
  };
  // The trace names the text, since one loop covers every row of the table.
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const IntConversion result = convert_integer(c.text, 2);
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(result.error, c.error);
  }
}

// One fit case: the text, the target size in bytes, the value expected and whether it fits that
// size.
struct FitCase {
  std::string text;
  int target_size;
  std::int32_t value;
  bool fits;
};

// A count that converts but overflows its 16-bit variable must be
// recognisable, and never wrap into 1 to 10.
TEST(ConvertInteger, TellsWhetherTheNumberFitsItsTarget) {
  // "$FF" with one byte is an 8-bit pattern and gives -1, while "200" converts to 200 but does not
  // fit one byte.
  const FitCase cases[] = {
      {"32767", 2, 32767, true},
      {"-32768", 2, -32768, true},
      {"32768", 2, 32768, false},
      {"-32769", 2, -32769, false},
      {"65537", 2, 65537, false},
      {"$10000", 2, 65536, false},
      {"$FFFF", 2, -1, true},
      {"-$FFFF", 2, -65535, false},
      {"$FFFFFFFF", 2, INT32_MAX, false},
      {"-$FFFFFFFF", 2, INT32_MIN, false},
      {"-$FFFFFFF6", 2, INT32_MIN, false},
      {"$FFFFFFFF", 4, -1, true},
      {"2147483647", 4, 2147483647, true},
      {"$FF", 1, -1, true},
      {"200", 1, 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\", size " + std::to_string(c.target_size));
    const IntConversion result = convert_integer(c.text, c.target_size);
    // Every text here converts without error, so fits alone marks a value too large for its
    // target.
    EXPECT_EQ(result.error, 0);
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(result.fits, c.fits);
  }
}

struct RealCase {
  std::string text;
  Real value;
  std::int32_t error;
};

// A comma is no decimal separator ("12,5" fails at 3), "1e" fails at 3 because exponent digits are
// missing after the end, and "e5" fails at its first character.
TEST(ConvertReal, FollowsTheTableOfTexts) {
  const RealCase cases[] = {
      {"", 0, 1},
      {"   ", 0, 4},
      {"225", 225, 0},
      {"225.00", 225, 0},
      {"12.5", real(12.5L), 0},
      {"12,5", 0, 3},
      {" 7", 7, 0},
      {"7 ", 0, 2},
      {"+7", 7, 0},
      {"-7", -7, 0},
      {".5", real(0.5L), 0},
      {"5.", 5, 0},
      {".", 0, 2},
      {"-", 0, 2},
      {"1e2", 100, 0},
      {"3.5E-1", real(0.35L), 0},
      {"1e", 0, 3},
      {"1e+", 0, 4},
      {"e5", 0, 1},
      {"1.2.3", 0, 4},
      {"0x10", 0, 2},
      {"1 000", 0, 2},
      // beyond the table
      {"\t-.25", -real(0.25L), 0},
      {"0.1", real(0.1L), 0},
      {"115.625", real(115.625L), 0},
      {"0.1234567890123", real(0.1234567890123L), 0},
      {"1E+3", 1000, 0},
      {"1e-5x", 0, 5},
      {"1e-", 0, 4},
      {"+.", 0, 3},
      {"1..", 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const RealConversion result = convert_real(c.text);
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(result.error, c.error);
  }
}

// N / 10^k is rounded once, then the exponent's product once more; the
// results differ from the nearest 80-bit value of the decimal.
TEST(ConvertReal, RoundsTheMantissaAndTheExponentStepSeparately) {
  EXPECT_EQ(convert_real("27926.8e-2").value, real(0x117449BA5E353F7Dp-52L));
  // The result differs from the nearest 80-bit value of 279.268, as the comment above says.
  EXPECT_NE(convert_real("27926.8e-2").value, real(279.268L));
  EXPECT_EQ(convert_real("1234.567e5").value, real(0xEB79977FFFFFFFFFp-37L));
  // Narrowed to double, the result is exactly 123456700, so the difference from the nearest value
  // stays within the 80-bit format's last bits.
  EXPECT_EQ(static_cast<double>(convert_real("1234.567e5").value), 123456700.0);
}

// "-0" converts without error and keeps its sign bit, which STR_REAL then writes as "-0.00".
TEST(ConvertReal, KeepsTheSignOfZero) {
  const RealConversion result = convert_real("-0");
  EXPECT_EQ(result.error, 0);
  EXPECT_TRUE(sign_bit(result.value));
}

// A value the caller's double cannot hold is refused as an error, never
// an infinity or NaN; an exponent above 4930 is refused at its digit.
TEST(ConvertReal, RefusesValuesBeyondTheLargestDouble) {
  // A value too large for a double is refused at the text's last character ("1e400" at 5), but an
  // exponent above 4930 is refused at the digit that passes it: "1e99999999999" at 6, its fourth
  // exponent digit.
  const RealCase cases[] = {
      {"1e400", 0, 5},
      {"-1e400", 0, 6},
      {"2e308", 0, 5},
      {"1e4931", 0, 6},
      {"1e-4931", 0, 7},
      {"1e99999999999", 0, 6},
      {"9" + std::string(400, '9'), 0, 401},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("text \"" + c.text.substr(0, 20) + "\"");
    const RealConversion result = convert_real(c.text);
    EXPECT_EQ(result.value, 0);
    EXPECT_EQ(result.error, c.error);
  }
  // 1e308 still converts, within about one part in 10^15.
  EXPECT_EQ(convert_real("1e308").error, 0);
  EXPECT_NEAR(static_cast<double>(convert_real("1e308").value / real(1e308L)), 1.0, 1e-15);
  // Small values are not held to the double range: 1e-4930 converts to a positive value.
  EXPECT_EQ(convert_real("1e-4930").error, 0);
  EXPECT_GT(convert_real("1e-4930").value, 0);
}

// Five thousand digits in each position of the text must give an error or a finite value, never
// infinity or NaN.
TEST(ConvertReal, SurvivesHugeDigitRuns) {
  const std::string digits(5000, '7');
  for (const std::string& text :
       {digits, "0." + digits, digits + "." + digits, "." + digits + "e4930"}) {
    const RealConversion result = convert_real(text);
    EXPECT_TRUE(result.error != 0 || is_finite(result.value)) << text.size();
  }
  // A 1 six thousand places after the point converts to zero.
  EXPECT_EQ(convert_real("0." + std::string(6000, '0') + "1").value, 0);
}

// One writing case: the value, the field width, the number of decimals and the text expected.
struct WriteCase {
  Real value;
  int width;
  int decimals;
  std::string text;
};

// Halves round away from zero (2.5 gives "3", -2.5 gives "-3", 115.625 gives "115.63"); a width
// smaller than the text adds nothing, and 1/3 in width 11 gets one leading blank.
TEST(StrReal, FollowsTheTableOfValues) {
  const WriteCase cases[] = {
      {real(225.0L), 2, 2, "225.00"},
      {real(115.625L), 2, 2, "115.63"},
      {real(115.625L), 11, 8, "115.62500000"},
      {real(1000.0L) / 7, 11, 8, "142.85714286"},
      {real(36.0L) / 11 * 100, 2, 2, "327.27"},
      {real(1.0L) / 3, 11, 8, " 0.33333333"},
      {real(0.125L), 2, 2, "0.13"},
      {real(0.5L), 2, 2, "0.50"},
      {real(0.004L), 2, 2, "0.00"},
      {real(9.999L), 2, 2, "10.00"},
      {-real(0.001L), 2, 2, "-0.00"},
      {real(2.5L), 0, 0, "3"},
      {-real(2.5L), 0, 0, "-3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("expected \"" + c.text + "\"");
    EXPECT_EQ(STR_REAL(c.value, c.width, c.decimals), c.text);
  }
}

// Expected texts from exact rational arithmetic on the 80-bit values.
TEST(StrReal, RoundsExactlyWithinSeventeenDigits) {
  // A negative value keeps its minus even when it rounds to zero, a sign takes a place in the
  // width (-7 in width 5 is " -7.0"), and a negative width adds no padding.
  const WriteCase cases[] = {
      {real(0.105L), 0, 2, "0.11"},  // held below 0.105: the nudge makes it the half
      {real(0.015L), 0, 2, "0.02"},  // the nudge scaled with the magnitude
      {real(0.05L), 0, 1, "0.1"},
      {real(0.1L), 0, 17, "0.10000000000000000"},
      {real(1.0L) / 3, 0, 17, "0.33333333333333333"},
      {real(2.0L) / 3, 0, 17, "0.66666666666666667"},
      {real(12345.678L), 0, 17, "12345.67800000000000000"},
      {real(1234567890.123456789L), 0, 17, "1234567890.12345680000000000"},
      {real(123456789012345678901.0L), 0, 2, "123456789012345680000.00"},
      {real(99999999999999999.5L), 0, 1, "100000000000000000.0"},
      {real(99999999999999999999999999999999999.0L), 0, 0, "100000000000000000000000000000000000"},
      {real(1e-20L), 0, 17, "0.00000000000000000"},
      {real(5e-18L), 0, 17, "0.00000000000000001"},
      {real_from_bits({1, 0}), 0, 17, "0.00000000000000000"},
      {real(0.0L), 0, 2, "0.00"},
      {-real(0.0L), 0, 2, "-0.00"},
      {real(0.5L), 0, 20, "0.50000000000000000"},
      {-real(7.0L), 5, 1, " -7.0"},
      {real(7.0L), -3, 0, "7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("expected \"" + c.text + "\"");
    EXPECT_EQ(STR_REAL(c.value, c.width, c.decimals), c.text);
  }
}

// From 10^36 on, the text is a sign place (blank when positive), one digit, sixteen decimals and a
// four-digit exponent, whatever the decimals asked for; the last case is the largest finite 80-bit
// value in a 30-wide field.
TEST(StrReal, WritesTheExponentFormFromTenToTheThirtySixth) {
  const WriteCase cases[] = {
      {real(1e36L), 0, 2, " 1.0000000000000000E+0036"},
      {-real(1e36L), 0, 2, "-1.0000000000000000E+0036"},
      {real(999999999999999999999999999999999999.0L), 0, 0, " 1.0000000000000000E+0036"},
      {real(1e100L), 0, 0, " 1.0000000000000000E+0100"},
      {real_from_bits({~std::uint64_t{0}, 0x7FFE}), 30, 2, "      1.1897314953572318E+4932"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("expected \"" + c.text + "\"");
    EXPECT_EQ(STR_REAL(c.value, c.width, c.decimals), c.text);
  }
}

// Infinity and NaN are written as names, still padded to the width.
TEST(StrReal, NamesValuesThatAreNoNumbers) {
  EXPECT_EQ(STR_REAL(real(std::numeric_limits<long double>::infinity()), 5, 2), "  Inf");
  EXPECT_EQ(STR_REAL(-real(std::numeric_limits<long double>::infinity()), 0, 2), "-Inf");
  EXPECT_EQ(STR_REAL(real(std::numeric_limits<long double>::quiet_NaN()), 0, 2), "NaN");
}

// The most negative 32-bit value is written in full, with no overflow on negation.
TEST(IntStr, WritesTheWholeSignedRange) {
  EXPECT_EQ(INT_STR(0), "0");
  EXPECT_EQ(INT_STR(-5), "-5");
  EXPECT_EQ(INT_STR(2147483647), "2147483647");
  EXPECT_EQ(INT_STR(-2147483647 - 1), "-2147483648");
}

// Every byte value is tried, so bytes above 127 such as those in umlauts must come back unchanged.
TEST(Upcase, FoldsOnlyTheLettersAToZ) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    const bool lower = byte >= 'a' && byte <= 'z';
    EXPECT_EQ(UPCASE(b), lower ? byte - 32 : byte) << byte;
  }
}

// A seeded mt19937, so each run draws the same texts and a failure repeats.
class RandomText {
 public:
  explicit RandomText(std::uint32_t seed) : rng_(seed) {}

  // A uniform draw from 0 to n - 1; n must be at least 1.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(rng_);
  }

  std::string digits(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + below(10));
    return text;
  }

  // Mostly the characters numbers are made of, now and then any byte.
  std::string numberish(int length) {
    // Digits, signs, point, exponent letters, the prefixes $, x, X, % and &, a hex letter, blank
    // and tab.
    static constexpr std::string_view kParts = "0123456789+-.eE$xX%&aF \t";
    std::string text;
    for (int i = 0; i < length; ++i) {
      // One character in eight is any byte, NUL and bytes above 127 included.
      text += below(8) == 0
                  ? static_cast<char>(below(256))
                  : kParts[static_cast<std::size_t>(below(static_cast<int>(kParts.size())))];
    }
    return text;
  }

 private:
  std::mt19937 rng_;
};

// For each text: the error lies between 0 and length + 1, a failed conversion leaves the value 0,
// and a successful real conversion is finite.
TEST(ConvertNumbers, AnswerEveryTextWithAValueOrAnErrorPosition) {
  RandomText random(4711);
  for (int i = 0; i < 100000; ++i) {
    // Lengths from 0 to 15, so the empty text is drawn too.
    const std::string text = random.numberish(random.below(16));
    const auto limit = static_cast<std::int32_t>(text.size()) + 1;
    const IntConversion integer = convert_integer(text, 2);
    ASSERT_TRUE(integer.error >= 0 && integer.error <= limit) << text;
    ASSERT_TRUE(integer.error == 0 || integer.value == 0) << text;
    const RealConversion real = convert_real(text);
    ASSERT_TRUE(real.error >= 0 && real.error <= limit) << text;
    ASSERT_TRUE(real.error == 0 ? is_finite(real.value) : real.value == 0) << text;
  }
}

// Without an exponent, N / 10^k rounded once is the nearest 80-bit value to
// the decimal, which the C library finds by its own means.
TEST(ConvertReal, GivesTheNearestValueOfEveryShortDecimal) {
  // Up to 7 digits before the point and 1 to 13 - integer_digits after it, so at most 13 digits in
  // all: with 7 before the point, 1 to 6 follow.
  RandomText random(1234);
  for (int i = 0; i < 20000; ++i) {
    const int integer_digits = random.below(8);
    const std::string text = (random.below(2) == 0 ? "-" : "") + random.digits(integer_digits) +
                             "." + random.digits(1 + random.below(13 - integer_digits));
    const RealConversion result = convert_real(text);
    ASSERT_EQ(result.error, 0) << text;
    // strtold serves as the reference for the nearest long double to each text.
    ASSERT_EQ(result.value, real(std::strtold(text.c_str(), nullptr))) << text;
  }
}

// Any 32-bit value with 0 to 2 leading blanks and, for non-negative values, sometimes a plus; with
// target size 2 it fits exactly when it lies between -32768 and 32767.
TEST(ConvertInteger, ReadsEveryDecimalOfTheSignedRange) {
  RandomText random(99);
  for (int i = 0; i < 20000; ++i) {
    const std::int64_t number = random.between(INT32_MIN, INT32_MAX);
    const std::string text = std::string(static_cast<std::size_t>(random.below(3)), ' ') +
                             (number >= 0 && random.below(2) == 0 ? "+" : "") +
                             std::to_string(number);
    const IntConversion result = convert_integer(text, 2);
    ASSERT_EQ(result.error, 0) << text;
    ASSERT_EQ(result.value, number) << text;
    ASSERT_EQ(result.fits, number >= -32768 && number <= 32767) << text;
  }
}

}  // namespace
}  // namespace numbers
