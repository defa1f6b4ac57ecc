#pragma once

#include <cstdint>

#include "console/platform.h"

namespace console {

// The local time of day, read anew at every call, and the steady clock
// beside it.
class Clock {
 public:
  explicit Clock(Platform& platform) : platform_(platform) {}

  void GETTIME(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
               std::uint16_t& hundredths);

  // The local date and time of day, for records that name the day.
  LocalTime now() { return platform_.local_time(); }

  // Milliseconds from a fixed start on a clock that only runs forward: for
  // durations, which the time of day would falsify when the clock is set.
  std::uint64_t steady_ms() { return platform_.steady_ms(); }

 private:
  Platform& platform_;
};

}  // namespace console
