/*
 * Tests SoftExtended, a software number type whose results are compared bit for bit with the
 * 80-bit extended format. Hand-worked cases for rounding, subnormals, overflow, NaN propagation
 * and conversions run on any build. When PROZENT_X87_LONG_DOUBLE is defined, seeded operands from
 * ExtendedOperands go through both the hardware long double and SoftExtended, and the raw bits of
 * the results are compared for arithmetic, comparisons, conversions and the text routines
 * convert_real and STR_REAL. shown() and same_bits() write failures as
 * sign-and-exponent:significand in hex so both sides can be read.
 */
#include "numbers/soft_extended.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "numbers/bit_cast.h"
#include "numbers/number_text.h"
#include "numbers/real.h"
#include "numbers/real_to_text.h"
#include "support/extended_operands.h"

namespace numbers {
namespace {

// Repeated multiplication with rounding at each step; exponent 0 gives 1. It reaches values no
// double can hold: (2^-1000)^16 is 2^-16000.
SoftExtended power(SoftExtended base, int exponent) {
  SoftExtended result = 1;
  for (int i = 0; i < exponent; ++i) result *= base;
  return result;
}

// Known values, worked out by hand; these hold wherever the type runs.
TEST(SoftExtended, RoundsToNearestEvenInSixtyFourBits) {
  const struct {
    SoftExtended value;
    ExtendedBits bits;
  } cases[] = {
      {SoftExtended(1) / 3, {0xAAAAAAAAAAAAAAABu, 0x3FFD}},  // ...1010|1010: up
      {SoftExtended(2) / 3, {0xAAAAAAAAAAAAAAABu, 0x3FFE}},
      {SoftExtended(2) / 10, {0xCCCCCCCCCCCCCCCDu, 0x3FFC}},  // 0.2
      {-SoftExtended(1) / 10, {0xCCCCCCCCCCCCCCCDu, 0xBFFB}},
      // 2^64 + 1 is a tie between 2^64 and 2^64 + 2: even wins.
      {SoftExtended(std::uint64_t{1} << 63) * 2 + 1, {0x8000000000000000u, 0x403F}},
      {SoftExtended(std::uint64_t{1} << 63) * 2 + 3, {0x8000000000000002u, 0x403F}},
      {SoftExtended(std::numeric_limits<std::uint64_t>::max()), {0xFFFFFFFFFFFFFFFFu, 0x403E}},
      {SoftExtended(std::numeric_limits<std::uint64_t>::max()) + 1, {0x8000000000000000u, 0x403F}},
      {power(SoftExtended(0x1p-1000), 16) * SoftExtended(0x1p-400),
       {0x0000200000000000u, 0x0000}},  // 2^-16400: a subnormal
      {power(SoftExtended(0x1p-1000), 16) * SoftExtended(0x1p-400) * SoftExtended(0x1p-46),
       {0, 0}},  // 2^-16446, half the smallest subnormal: the tie goes to even 0
      {power(SoftExtended(0x1p-1000), 16) * SoftExtended(0x1p-400) * SoftExtended(0x1.8p-46),
       {1, 0}},
      {power(SoftExtended(0x1p1000), 17), {0x8000000000000000u, 0x7FFF}},  // overflow
      {SoftExtended(0) - SoftExtended(0), {0, 0}},
      {-SoftExtended(0) - SoftExtended(0), {0, 0x8000}},
      {SoftExtended(0) / SoftExtended(0), {0xC000000000000000u, 0xFFFF}},
  };
  // On a mismatch, both fields of the computed value are printed in hex.
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.bits(), c.bits)
        << std::hex << c.value.bits().sign_exponent << " " << c.value.bits().significand;
  }
}

TEST(SoftExtended, PassesOnTheNaNTheX87Chooses) {
  // Builds a value from raw fields; it takes the sign-and-exponent first, while ExtendedBits lists
  // the significand first.
  const auto nan = [](std::uint16_t sign_exponent, std::uint64_t significand) {
    return SoftExtended::from_bits({significand, sign_exponent});
  };
  const struct {
    SoftExtended value;
    ExtendedBits bits;
  } cases[] = {
      {nan(0xFFFF, 0x8000000000000005u) + 1, {0xC000000000000005u, 0xFFFF}},  // made quiet
      {SoftExtended(2) * nan(0x7FFF, 0xC000000000000001u), {0xC000000000000001u, 0x7FFF}},
      {nan(0x7FFF, 0x8000000000000009u) - nan(0xFFFF, 0xC000000000000001u),
       {0xC000000000000001u, 0xFFFF}},  // the quiet one: the larger significand
      {nan(0xFFFF, 0xC000000000000007u) / nan(0x7FFF, 0xC000000000000003u),
       {0xC000000000000007u, 0xFFFF}},
      {nan(0xFFFF, 0xC000000000000001u) + nan(0x7FFF, 0xC000000000000001u),
       {0xC000000000000001u, 0x7FFF}},  // a tie: the positive one
      {-nan(0x7FFF, 0xC000000000000001u), {0xC000000000000001u, 0xFFFF}},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.bits(), c.bits);
}

// Narrowing to double rounds to nearest, ties to even, and overflows to infinity; the integer
// conversion truncates toward zero (-3.5 gives -3) and gives the minimum for 2^63 and -2^63 alike.
TEST(SoftExtended, ConvertsLikeTheRegister) {
  EXPECT_EQ(static_cast<double>(SoftExtended(1) / 3), 1.0 / 3);
  EXPECT_EQ(static_cast<double>(SoftExtended(0x1p-1074)), 0x1p-1074);
  const SoftExtended half_of_smallest = SoftExtended(0x1p-1074) / 2;
  EXPECT_EQ(static_cast<double>(half_of_smallest), 0.0);  // the tie goes to even 0
  EXPECT_EQ(static_cast<double>(half_of_smallest * SoftExtended(1.5)), 0x1p-1074);
  EXPECT_EQ(static_cast<double>(SoftExtended(0x1p1023) * 2),
            std::numeric_limits<double>::infinity());
  EXPECT_EQ(static_cast<std::int64_t>(SoftExtended(-7) / 2), -3);
  EXPECT_EQ(static_cast<std::int64_t>(SoftExtended(0x1p63)),
            std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(static_cast<std::int64_t>(-SoftExtended(0x1p63)),
            std::numeric_limits<std::int64_t>::min());
  // Comparisons follow IEEE rules: -0 equals 0 yet is below the smallest subnormal, and NaN is
  // unordered with everything, itself included.
  EXPECT_EQ(SoftExtended(0.1L), SoftExtended(1) / 10);
  EXPECT_LT(SoftExtended(-0.0), SoftExtended(0x1p-16445L));
  EXPECT_EQ(SoftExtended(-0.0), SoftExtended(0.0));
  const SoftExtended nan = SoftExtended(0) / 0;
  EXPECT_FALSE(nan == nan);
  EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
}

#ifdef PROZENT_X87_LONG_DOUBLE

using test_support::ExtendedOperands;

// Four hex digits of sign and exponent, a colon and sixteen of significand; 40 bytes leaves room
// to spare.
std::string shown(ExtendedBits bits) {
  char text[40];
  std::snprintf(text, sizeof text, "%04" PRIX16 ":%016" PRIX64, bits.sign_exponent,
                bits.significand);
  return text;
}

// Both sides of one operation, for a readable failure.
::testing::AssertionResult same_bits(const char* operation, ExtendedBits a, ExtendedBits b,
                                     long double hardware, SoftExtended software) {
  // Takes the hardware result's bits as the expected value; on a mismatch it prints both operands,
  // the operation and both results.
  const ExtendedBits want = extended_bits(hardware);
  const ExtendedBits got = software.bits();
  if (want == got) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << shown(a) << " " << operation << " " << shown(b)
                                       << ": x87 " << shown(want) << ", software " << shown(got);
}

// Pairs drawn per randomised test; the text test uses a quarter of them.
constexpr int kPairs = 200000;

// Two operands as bits, as the x87's long double and as the software type.
struct OperandPair {
  ExtendedBits a;
  ExtendedBits b;
  long double x;
  long double y;
  SoftExtended u;
  SoftExtended v;
};

// Runs `check` on kPairs pairs drawn from `seed`, up to its first fatal failure.
template <typename Check>
void for_each_pair(std::uint64_t seed, Check check) {
  // ASSERT inside `check` only leaves the lambda, so the loop itself ends on the first fatal
  // failure instead of drawing every pair.
  ExtendedOperands operands(seed);
  for (int i = 0; i < kPairs && !testing::Test::HasFatalFailure(); ++i) {
    const auto [a, b] = operands.pair();
    check(OperandPair{a, b, long_double_from(a), long_double_from(b), SoftExtended::from_bits(a),
                      SoftExtended::from_bits(b)});
  }
}

TEST(SoftExtendedAgainstX87, ArithmeticBitForBit) {
  for_each_pair(1, [](const OperandPair& pair) {
    const auto& [a, b, x, y, u, v] = pair;
    ASSERT_TRUE(same_bits("+", a, b, x + y, u + v));
    ASSERT_TRUE(same_bits("-", a, b, x - y, u - v));
    ASSERT_TRUE(same_bits("*", a, b, x * y, u * v));
    ASSERT_TRUE(same_bits("/", a, b, x / y, u / v));
    // Unary operations pass the single operand twice, for the failure message only.
    ASSERT_TRUE(same_bits("neg", a, a, -x, -u));
    ASSERT_TRUE(same_bits("abs", a, a, magnitude(x), magnitude(u)));
  });
}

TEST(SoftExtendedAgainstX87, ComparisonsAndClassesAgree) {
  for_each_pair(2, [](const OperandPair& pair) {
    const auto& [a, b, x, y, u, v] = pair;
    // Concatenates the names of every relation that holds, so one comparison shows all six at
    // once; an unordered pair yields "!=" alone.
    const auto relations = [](auto p, auto q) {
      return std::string(p < q ? "<" : "") + (p <= q ? "<=" : "") + (p > q ? ">" : "") +
             (p >= q ? ">=" : "") + (p == q ? "==" : "") + (p != q ? "!=" : "");
    };
    ASSERT_EQ(relations(x, y), relations(u, v)) << shown(a) << " vs " << shown(b);
    ASSERT_EQ(is_nan(x), is_nan(u)) << shown(a);
    ASSERT_EQ(is_finite(x), is_finite(u)) << shown(a);
    ASSERT_EQ(sign_bit(x), sign_bit(u)) << shown(a);
  });
}

TEST(SoftExtendedAgainstX87, ConversionsAgree) {
  ExtendedOperands operands(3);
  std::mt19937_64 random(3);
  for (int i = 0; i < kPairs; ++i) {
    const ExtendedBits a = operands.one();
    const long double x = long_double_from(a);
    const SoftExtended u = SoftExtended::from_bits(a);
    ASSERT_EQ(numbers::bit_cast<std::uint64_t>(static_cast<double>(x)),
              numbers::bit_cast<std::uint64_t>(static_cast<double>(u)))
        << "to double: " << shown(a);
    // TRUNC on the hardware value must equal SoftExtended's int64 conversion for every operand,
    // including out-of-range ones.
    ASSERT_EQ(TRUNC(x), static_cast<std::int64_t>(u)) << "TRUNC: " << shown(a);
    // NaN comes over as the default NaN; every other value exactly.
    if (!is_nan(x)) {
      ASSERT_EQ(extended_bits(x), SoftExtended(x).bits()) << "from long double: " << shown(a);
    }

    // Any 64-bit pattern as a double, so subnormals, infinities and NaNs all appear.
    const std::uint64_t pattern = random();
    const double d = numbers::bit_cast<double>(pattern);
    ASSERT_TRUE(
        same_bits("from double", {pattern, 0}, {}, static_cast<long double>(d), SoftExtended(d)));
    // Shifting right by 0 to 63 places spreads magnitudes over every bit length; a shift of 0 with
    // the top bit set gives a negative n.
    const auto n = static_cast<std::int64_t>(pattern >> (pattern % 64));
    ASSERT_TRUE(same_bits("from integer", {static_cast<std::uint64_t>(n), 0}, {},
                          static_cast<long double>(n), SoftExtended(n)));
    // The full unsigned pattern, above the int64 range half the time.
    ASSERT_TRUE(same_bits("from integer", {pattern, 0}, {}, static_cast<long double>(pattern),
                          SoftExtended(pattern)));
  }
}

// Texts of the real grammar: digits around a full stop, often an exponent,
// now and then a misfit.
std::string random_number_text(std::mt19937_64& random) {
  // Picks 0 to n - 1; the modulo bias is small next to the range of the 64-bit draw.
  const auto pick = [&random](int n) {
    return static_cast<int>(random() % static_cast<unsigned>(n));
  };
  std::string text;
  // One text in four starts with a plus, a minus or a blank.
  if (pick(4) == 0) text += "+- "[pick(3)];
  for (int i = pick(22); i > 0; --i) text += static_cast<char>('0' + pick(10));
  // The point appears in two texts of three, so texts with no digits at all or only a point are
  // drawn too.
  if (pick(3) != 0) text += '.';
  for (int i = pick(22); i > 0; --i) text += static_cast<char>('0' + pick(10));
  if (pick(3) == 0) {
    text += "eE"[pick(2)];
    if (pick(2) == 0) text += "+-"[pick(2)];
    // Half the exponents are 0 to 39, the rest up to 4999, beyond the 4930 limit convert_real
    // keeps.
    const int exponent = pick(2) == 0 ? pick(40) : pick(5000);
    text += std::to_string(exponent);
  }
  // One text in forty gets a comma, an x or a blank at any place, to test the error positions.
  if (pick(40) == 0)
    text.insert(static_cast<std::size_t>(pick(static_cast<int>(text.size()) + 1)), 1,
                ",x "[pick(3)]);
  return text;
}

TEST(SoftExtendedAgainstX87, TextConversionBothWays) {
  std::mt19937_64 random(4);
  ExtendedOperands operands(4);
  for (int i = 0; i < kPairs / 4; ++i) {
    const std::string text = random_number_text(random);
    const auto x = convert_real<long double>(text);
    const auto u = convert_real<SoftExtended>(text);
    // Both types must fail at the same position and give the same bits, 0 included when they fail.
    ASSERT_EQ(x.error, u.error) << text;
    ASSERT_EQ(extended_bits(x.value), u.value.bits()) << text;

    // Mostly magnitudes a lesson writes; a huge or tiny one now and then, as
    // those take thousands of digits.
    ExtendedBits a = operands.one();
    const int field = a.sign_exponent & 0x7FFF;
    // Every 500th operand, and any NaN, infinity or zero significand, is kept as drawn.
    if (i % 500 != 0 && field != 0x7FFF && a.significand != 0) {
      // Keeps the sign and sets the exponent field to 0x3FFF - 128 plus 0 to 255, a power of two
      // between -128 and 127, and sets the integer bit so the value is normal.
      a.sign_exponent =
          static_cast<std::uint16_t>((a.sign_exponent & 0x8000) | (0x3FFF - 128 + field % 256));
      a.significand |= std::uint64_t{1} << 63;
    }
    // Decimals from 0 to 18 and widths from 0 to 29, so fields both narrower and wider than the
    // text are covered.
    const int decimals = static_cast<int>(random() % 19);
    const int width = static_cast<int>(random() % 30);
    ASSERT_EQ(STR_REAL(long_double_from(a), width, decimals),
              STR_REAL(SoftExtended::from_bits(a), width, decimals))
        << shown(a) << " " << width << ":" << decimals;
  }
}

#endif

}  // namespace
}  // namespace numbers
