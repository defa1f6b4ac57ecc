#include "console/random_source.h"

namespace console {

void RandomSource::RANDOMIZE() {
  RANDSEED = platform_.tick_ms();
}

std::int32_t RandomSource::RANDOM(std::int32_t n) {
  if (RANDSEED != OLDRANDSEED) seeded_ = false;
  if (!seeded_) {
    generator_.seed(RANDSEED);
    // Complemented, so that a later RANDOMIZE reading the same tick count
    // differs from OLDRANDSEED and starts that sequence again.
    RANDSEED = ~RANDSEED;
    OLDRANDSEED = RANDSEED;
    seeded_ = true;
  }
  const auto y = static_cast<std::uint32_t>(generator_());
  // The upper half of the 64-bit product: floor(n * y / 2^32).
  return static_cast<std::int32_t>((std::int64_t{n} * std::int64_t{y}) >> 32);
}

}  // namespace console
