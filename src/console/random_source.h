#pragma once

#include <cstdint>
#include <random>

#include "console/platform.h"

namespace console {

// MT19937 seeded lazily from the millisecond tick count, mapped onto 0..n-1
// by multiplication.
class RandomSource {
 public:
  explicit RandomSource(Platform& platform) : platform_(platform) {}

  void RANDOMIZE();
  std::int32_t RANDOM(std::int32_t n);

  std::uint32_t RANDSEED = 0;
  std::uint32_t OLDRANDSEED = 0;

 private:
  Platform& platform_;
  std::mt19937 MT;
  bool initialised_ = false;  // false stands for MTI = 625
};

}  // namespace console
