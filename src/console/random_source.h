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
  // The 624 words of MT19937 and the index of the next one to deliver; the
  // library regenerates the words when all are used.
  std::mt19937 generator_;
  // False until RANDOM seeds the generator from RANDSEED, and again whenever
  // RANDSEED has changed since: the index's "not initialised" state.
  bool seeded_ = false;
};

}  // namespace console
