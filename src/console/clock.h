#pragma once

#include <cstdint>

#include "console/platform.h"

namespace console {

// The local time of day, read anew at every call.
class Clock {
 public:
  explicit Clock(Platform& platform) : platform_(platform) {}

  void GETTIME(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
               std::uint16_t& hundredths);

 private:
  Platform& platform_;
};

}  // namespace console
