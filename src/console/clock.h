#pragma once

#include <cstdint>

#include "console/platform.h"
#include "console/real.h"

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

// Drops the fraction, cutting toward zero.
std::int64_t TRUNC(Real x);

}  // namespace console
