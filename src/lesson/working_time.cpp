#include "lesson/working_time.h"

namespace lesson {
namespace {

constexpr std::int32_t kSecondsPerDay = 86400;

}  // namespace

std::int32_t seconds_of_day(std::uint16_t hour, std::uint16_t minute, std::uint16_t second) {
  return std::int32_t{hour} * 3600 + std::int32_t{minute} * 60 + std::int32_t{second};
}

std::int32_t working_seconds(std::int32_t start, std::int32_t end) {
  const std::int32_t difference = end - start;
  return difference < 0 ? difference + kSecondsPerDay : difference;
}

}  // namespace lesson
