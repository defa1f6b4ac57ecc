/*
 * Tests Clock's GETTIME against a TestPlatform whose local time is set by hand and whose time
 * passes with sleep_ms, and checks how TRUNC turns a Real into a 64-bit integer, both in range and
 * out of it.
 */
#include "console/clock.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "numbers/number_text.h"
#include "support/real_values.h"
#include "support/test_platform.h"

namespace {

using console::Clock;
using console::LocalTime;
using numbers::Real;
using numbers::TRUNC;
using test_support::real;
using test_support::TestPlatform;

// GETTIME's four results as one value that can be compared.
struct Time {
  std::uint16_t hour, minute, second, hundredths;
  friend bool operator==(const Time&, const Time&) = default;
};

Time gettime(Clock& clock) {
  Time t{};
  clock.GETTIME(t.hour, t.minute, t.second, t.hundredths);
  return t;
}

TEST(ClockTest, GettimeDropsTheLastDigitOfTheMilliseconds) {
  TestPlatform platform;
  Clock clock(platform);
  // 489 ms gives 48 hundredths; 9 ms later, at 498 ms, it gives 49.
  platform.set_local_time(LocalTime{13, 5, 7, 489});
  EXPECT_EQ(gettime(clock), (Time{13, 5, 7, 48}));
  platform.sleep_ms(9);
  EXPECT_EQ(gettime(clock), (Time{13, 5, 7, 49}));
}

TEST(ClockTest, GettimeReadsTheClockAnewAcrossMidnight) {
  TestPlatform platform;
  Clock clock(platform);
  // 5000 ms pass before the time is set. Then 23:59:59.990 plus 25 ms must read as 00:00:00.015,
  // or 1 hundredth, taken afresh rather than carried past midnight.
  platform.sleep_ms(5000);
  platform.set_local_time(LocalTime{23, 59, 59, 990});
  platform.sleep_ms(25);
  EXPECT_EQ(gettime(clock), (Time{0, 0, 0, 1}));
}

TEST(ClockTest, TruncCutsTowardZero) {
  struct Case {
    Real x;
    std::int64_t whole;
  };
  // 1234/60 is 20.566..., which cuts to 20; 2^62 comes back whole.
  for (const Case c : {Case{real(1.5L), 1}, Case{-real(1.5L), -1}, Case{real(59.99L), 59},
                       Case{real(0.0L), 0}, Case{-real(0.99L), 0},
                       Case{real(1234.0L) / real(60.0L), 20}, Case{real(0x1p62L), 1LL << 62}}) {
    EXPECT_EQ(TRUNC(c.x), c.whole) << static_cast<double>(c.x);
  }
}

TEST(ClockTest, TruncOutsideTheRangeGivesTheIndefiniteValue) {
  // Values outside the int64 range, infinity and NaN all give the smallest int64.
  constexpr auto kIndefinite = std::numeric_limits<std::int64_t>::min();
  for (const Real x :
       {real(0x1p63L), -real(0x1p64L), real(std::numeric_limits<long double>::infinity()),
        real(std::numeric_limits<long double>::quiet_NaN())}) {
    EXPECT_EQ(TRUNC(x), kIndefinite) << static_cast<double>(x);
  }
  // -2^63 is in range and gives that same value, so the result alone cannot show an out-of-range
  // input.
  EXPECT_EQ(TRUNC(-real(0x1p63L)), kIndefinite);  // in range, and the same value
}

}  // namespace
