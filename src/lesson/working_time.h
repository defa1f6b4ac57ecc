#pragma once

#include <cstdint>

namespace lesson {

std::int32_t seconds_of_day(std::uint16_t hour, std::uint16_t minute, std::uint16_t second);

// Seconds from `start` to `end`, both seconds of the day; an end earlier in
// the day than the start lies on the next day.
std::int32_t working_seconds(std::int32_t start, std::int32_t end);

}  // namespace lesson
