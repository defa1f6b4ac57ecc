#include "console/pause_schedule.h"

namespace console {

std::int64_t pause_end(std::optional<std::int64_t> previous_end, std::int64_t now,
                       std::uint32_t ms) {
  const std::int64_t length = std::int64_t{ms} * 1'000'000;
  // A previous end more than one pause ahead means the clock was seen to go
  // back; keeping to it would freeze the screen.
  if (previous_end && now <= *previous_end + length && *previous_end - now <= length) {
    return *previous_end + length;
  }
  return now + length;
}

std::int64_t PauseSchedule::begin(std::int64_t now, std::uint32_t ms) {
  last_end_ = pause_end(last_end_, now, ms);
  return *last_end_;
}

}  // namespace console
