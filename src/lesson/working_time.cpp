/*
 * Converts clock readings into seconds. Start times are kept in seconds of the day, while the
 * working time is measured on the steady clock.
 */
#include "lesson/working_time.h"

#include <algorithm>
#include <limits>

namespace lesson {

std::int32_t seconds_of_day(std::uint16_t hour, std::uint16_t minute, std::uint16_t second) {
  // Computed in 32 bits: 23:59:59 gives 86399, which does not fit 16 bits.
  return std::int32_t{hour} * 3600 + std::int32_t{minute} * 60 + std::int32_t{second};
}

std::int64_t second_began_ms(std::uint64_t steady_ms, std::uint16_t hundredths) {
  // Hundredths become milliseconds: a steady reading of 50000 ms with 37 hundredths gives 49630.
  return static_cast<std::int64_t>(steady_ms) - std::int64_t{hundredths} * 10;
}

std::int32_t working_seconds(std::int64_t start, std::uint64_t now_steady_ms) {
  // Integer division drops part seconds; the clamp turns a negative difference into 0 and caps the
  // result at the largest 32-bit value.
  const std::int64_t seconds = (static_cast<std::int64_t>(now_steady_ms) - start) / 1000;
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace lesson
