#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "console/random_source.h"
#include "exercise/operands.h"
#include "support/test_platform.h"

namespace {

bool ends_in_one_or_six(int value) {
  return value % 5 == 1;
}

TEST(OperandsTest, EverySeedDrawsOneOfThe729PairsAndEveryPairOccurs) {
  std::set<std::pair<int, int>> seen;
  for (std::uint32_t seed = 0; seed < 20000; ++seed) {
    test_support::TestPlatform platform;
    platform.set_tick(seed * 7919u);
    console::RandomSource random(platform);
    random.RANDOMIZE();
    const exercise::Operands drawn = exercise::draw_operands(random);
    ASSERT_TRUE(drawn.p >= 11 && drawn.p <= 96 && ends_in_one_or_six(drawn.p)) << drawn.p;
    ASSERT_TRUE(drawn.W >= 16 && drawn.W <= 256 && ends_in_one_or_six(drawn.W)) << drawn.W;
    ASSERT_LT(drawn.p, drawn.W);
    seen.emplace(drawn.p, drawn.W);
  }
  EXPECT_EQ(seen.size(), 729u);
}

}  // namespace
