#include "console/clock.h"

#include <limits>

namespace console {

void Clock::GETTIME(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
                    std::uint16_t& hundredths) {
  const LocalTime now = platform_.local_time();
  hour = now.hour;
  minute = now.minute;
  second = now.second;
  hundredths = static_cast<std::uint16_t>(now.millisecond / 10);
}

std::int64_t TRUNC(Real x) {
  // Outside the range of the result (and for NaN) the FPU answers with its
  // "integer indefinite", the smallest value; converting would be undefined.
  const auto limit = static_cast<Real>(0x1p63);
  if (!(x > -limit - 1 && x < limit)) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(x);
}

}  // namespace console
