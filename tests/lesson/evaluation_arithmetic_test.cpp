// The evaluation's reals alike on the x87 and in the software type: the
// share of right answers and the minutes of the working time.
#include <gtest/gtest.h>

#include <cstdint>

#include "lesson/grade.h"
#include "numbers/bit_cast.h"
#include "numbers/number_text.h"
#include "numbers/real.h"

namespace lesson {
namespace {

// Results that need no rounding: 7 of 10 gives exactly 70.0, and TRUNC of 119 / 60, about 1.98,
// gives 1.
TEST(EvaluationArithmetic, WholeSharesComeOutExact) {
  EXPECT_EQ(share_in_percent(7, 10), 70.0);
  EXPECT_EQ(share_in_percent(49, 50), 98.0);
  EXPECT_EQ(share_in_percent(3, 10), 30.0);
  EXPECT_EQ(numbers::TRUNC(numbers::Real(119) / 60), 1);
}

#ifdef PROZENT_X87_LONG_DOUBLE

// For every pair of right and worked counts up to 500 worked, the long double and SoftExtended
// shares must match as 64-bit patterns.
TEST(EvaluationArithmetic, SharesAgreeForEveryCountUpToFiveHundred) {
  for (std::int16_t worked = 1; worked <= 500; ++worked) {
    for (std::int16_t right = 0; right <= worked; ++right) {
      ASSERT_EQ(
          numbers::bit_cast<std::uint64_t>(share_in_percent<long double>(right, worked)),
          numbers::bit_cast<std::uint64_t>(share_in_percent<numbers::SoftExtended>(right, worked)))
          << right << " of " << worked;
    }
  }
}

// For each of the 86400 seconds of a day, dividing by 60 must give the same extended bits and the
// same whole minutes in both types, for example 119 s giving 1.
TEST(EvaluationArithmetic, MinutesAgreeForEverySecondOfADay) {
  for (std::int32_t seconds = 0; seconds < 86400; ++seconds) {
    const long double minutes = static_cast<long double>(seconds) / 60;
    const numbers::SoftExtended soft_minutes = numbers::SoftExtended(seconds) / 60;
    ASSERT_EQ(numbers::extended_bits(minutes), soft_minutes.bits()) << seconds;
    ASSERT_EQ(static_cast<std::int64_t>(minutes), static_cast<std::int64_t>(soft_minutes))
        << seconds;
  }
}

#endif

}  // namespace
}  // namespace lesson
