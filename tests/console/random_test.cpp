#include "console/random_source.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_platform.h"

namespace {

using console::RandomSource;
using test_support::TestPlatform;

// Expected values: the generator's tempered outputs y for a seed, mapped as
// floor(n * y / 2^32). The outputs come from a separate Python transcription
// of the published mt19937ar.c (init_genrand, genrand_int32), which gives the
// published 3499211612 and 4123659995 as the 1st and 10000th outputs of seed
// 5489.

class RandomTest : public testing::Test {
 protected:
  void randomize_at(std::uint32_t tick) {
    platform.set_tick(tick);
    random.RANDOMIZE();
  }
  std::vector<std::int32_t> draw(int count, std::int32_t n) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(random.RANDOM(n));
    return values;
  }

  TestPlatform platform;
  RandomSource random{platform};
};

TEST_F(RandomTest, DrawsThePublishedSequenceOfTheTickCount) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  randomize_at(5489);
  EXPECT_EQ(random.RANDOM(kMax), 1749605805);  // y = 3499211612
  draw(9998, kMax);
  EXPECT_EQ(random.RANDOM(kMax), 2061829996);  // y = 4123659995, the 10000th
}

TEST_F(RandomTest, MapsEachOutputOntoTheRangeByMultiplication) {
  randomize_at(123456789);
  EXPECT_EQ(draw(5, 100), (std::vector<std::int32_t>{53, 99, 53, 1, 50}));
  draw(619, 100);
  EXPECT_EQ(random.RANDOM(1000), 787);  // the 625th: the state was regenerated, not reseeded
}

TEST_F(RandomTest, BeforeAnyRandomizeDrawsFromSeedZero) {
  EXPECT_EQ(draw(5, 100), (std::vector<std::int32_t>{54, 59, 71, 84, 60}));
}

TEST_F(RandomTest, TakingTheSeedComplementsIt) {
  randomize_at(123456789);
  EXPECT_EQ(random.RANDSEED, 123456789U);
  random.RANDOM(10);
  EXPECT_EQ(random.RANDSEED, ~123456789U);
  EXPECT_EQ(random.OLDRANDSEED, ~123456789U);
}

TEST_F(RandomTest, TheSameTickCountRestartsTheSameSequence) {
  randomize_at(77);
  const auto first = draw(3, 1000);
  randomize_at(77);
  EXPECT_EQ(draw(3, 1000), first);
  randomize_at(78);
  EXPECT_NE(draw(3, 1000), first);
}

TEST_F(RandomTest, EveryCallTakesOneOutputWhateverItsRange) {
  EXPECT_EQ(random.RANDOM(1), 0);
  EXPECT_EQ(random.RANDOM(0), 0);
  EXPECT_EQ(random.RANDOM(100), 71);  // the third output of seed 0
  EXPECT_EQ(draw(50, 1), std::vector<std::int32_t>(50, 0));
  EXPECT_EQ(draw(50, 0), std::vector<std::int32_t>(50, 0));
}

TEST_F(RandomTest, ANegativeRangeGivesTheUpperHalfOfTheProduct) {
  EXPECT_EQ(draw(5, -7), (std::vector<std::int32_t>{-4, -5, -6, -6, -5}));
}

}  // namespace
