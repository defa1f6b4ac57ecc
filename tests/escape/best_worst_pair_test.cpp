#include "escape/best_worst_pair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace escape {
namespace {

// Every combination tried, one by one.
double brute_force(const std::vector<std::vector<int>>& candidates,
                   const std::vector<ScoredPair>& pairs) {
  std::vector<std::size_t> place(candidates.size(), 0);
  double best = 0;
  while (true) {
    double worst = 1e9;
    for (const ScoredPair& pair : pairs) {
      worst = std::min(
          worst,
          pair.score[place[pair.first] * candidates[pair.second].size() + place[pair.second]]);
    }
    best = std::max(best, worst);
    std::size_t slot = 0;
    while (slot < place.size() && ++place[slot] == candidates[slot].size()) place[slot++] = 0;
    if (slot == place.size()) return best;
  }
}

// Small puzzles of several shapes (a chain, a star, a slot shared by many
// pairs, slots in no pair), scored at random: the search finds what trying
// every combination finds, and the values it gives score that.
TEST(BestWorstPairTest, FindsWhatTryingEveryCombinationFinds) {
  const struct {
    std::size_t slots;
    std::size_t values;
    std::vector<std::pair<std::size_t, std::size_t>> links;
  } table[] = {
      {2, 4, {{0, 1}}},
      {4, 3, {{0, 1}, {1, 2}, {2, 3}}},
      {5, 3, {{0, 1}, {0, 2}, {0, 3}, {0, 4}}},
      {6, 3, {{0, 3}, {1, 3}, {1, 4}, {2, 4}, {2, 5}, {0, 5}}},
      {5, 4, {{0, 1}, {2, 3}}},
  };
  std::mt19937 random(31);
  std::uniform_real_distribution<double> score(0.0, 2.0);
  for (const auto& c : table) {
    for (int round = 0; round < 20; ++round) {
      std::vector<std::vector<int>> candidates(c.slots);
      for (std::vector<int>& values : candidates) {
        for (std::size_t v = 0; v < c.values; ++v) values.push_back(static_cast<int>(10 + v));
      }
      std::vector<ScoredPair> pairs;
      for (const auto& [first, second] : c.links) {
        ScoredPair pair{first, second, {}};
        for (std::size_t i = 0; i < c.values * c.values; ++i) pair.score.push_back(score(random));
        pairs.push_back(std::move(pair));
      }
      const BestWorst found = best_worst_pair(candidates, pairs);
      EXPECT_DOUBLE_EQ(found.worst, brute_force(candidates, pairs));
      ASSERT_EQ(found.values.size(), c.slots);
      double worst = 1e9;
      for (const ScoredPair& pair : pairs) {
        const auto place = [&](std::size_t slot) {
          return static_cast<std::size_t>(found.values[slot] - 10);
        };
        worst = std::min(worst, pair.score[place(pair.first) * c.values + place(pair.second)]);
      }
      EXPECT_DOUBLE_EQ(worst, found.worst);
    }
  }
}

// Told what is enough, it stops at the first combination that reaches it.
TEST(BestWorstPairTest, StopsAtEnough) {
  const std::vector<std::vector<int>> candidates = {{0, 1, 2}, {0, 1, 2}};
  const std::vector<ScoredPair> pairs = {{0, 1, {1.5, 0, 0, 0, 0, 0, 0, 0, 3.0}}};
  EXPECT_DOUBLE_EQ(best_worst_pair(candidates, pairs).worst, 3.0);
  EXPECT_DOUBLE_EQ(best_worst_pair(candidates, pairs, 1.0).worst, 1.5);
}

}  // namespace
}  // namespace escape
