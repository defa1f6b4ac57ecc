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

exercise::Operands drawn_after_seed(std::uint32_t seed) {
  test_support::TestPlatform platform;
  platform.set_tick(seed);
  console::RandomSource random(platform);
  random.RANDOMIZE();
  return exercise::draw_operands(random);
}

// The first task of each tick count, worked out apart from this code by a
// separate transcription of MT19937 and of the draw: p's candidates first,
// then W's, the whole pair again while p >= W.
TEST(OperandsTest, EachTickCountDrawsItsOwnPairInTheFixedOrder) {
  struct Case {
    std::uint32_t seed;
    exercise::Operands want;
  };
  const Case cases[] = {
      {0, {86, 146}},     {1, {21, 46}},          {42, {26, 121}},         {5489, {21, 146}},
      {65535, {91, 151}}, {123456789, {11, 211}}, {2147483648u, {46, 96}}, {4294967295u, {91, 141}},
      {2, {36, 131}},  // one pair with p >= W drawn again
      {14, {36, 96}},  // two of them
      {33, {11, 16}},  // the smallest pair there is
  };
  for (const Case& c : cases) {
    const exercise::Operands got = drawn_after_seed(c.seed);
    EXPECT_EQ(got, c.want) << "seed " << c.seed << ": p " << got.p << ", W " << got.W;
  }
}

TEST(OperandsTest, EverySeedDrawsOneOfThe729PairsAndEveryPairOccurs) {
  std::set<std::pair<int, int>> seen;
  for (std::uint32_t seed = 0; seed < 20000; ++seed) {
    const exercise::Operands drawn = drawn_after_seed(seed * 7919u);
    ASSERT_TRUE(drawn.p >= 11 && drawn.p <= 96 && ends_in_one_or_six(drawn.p)) << drawn.p;
    ASSERT_TRUE(drawn.W >= 16 && drawn.W <= 256 && ends_in_one_or_six(drawn.W)) << drawn.W;
    ASSERT_LT(drawn.p, drawn.W);
    seen.emplace(drawn.p, drawn.W);
  }
  EXPECT_EQ(seen.size(), 729u);
}

}  // namespace
