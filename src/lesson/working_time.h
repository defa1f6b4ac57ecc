#pragma once

#include <cstdint>

namespace lesson {

std::int32_t seconds_of_day(std::uint16_t hour, std::uint16_t minute, std::uint16_t second);

// The steady-clock moment at which the local clock's current second began,
// from the steady clock and the hundredths read with the time of day.
std::int64_t second_began_ms(std::uint64_t steady_ms, std::uint16_t hundredths);

// Whole seconds worked from `start` (a `second_began_ms`) to `now` on the
// steady clock: as many as the local clock ticks over while nobody sets it,
// and true across midnight, clock steps and slews alike.
std::int32_t working_seconds(std::int64_t start, std::uint64_t now_steady_ms);

}  // namespace lesson
