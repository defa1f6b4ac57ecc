#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace escape {

// Two slots whose values together make one pair, and what each combination
// scores: score[first value's place * second's candidates + second's place],
// places counted in each slot's candidates.
struct ScoredPair {
  std::size_t first;
  std::size_t second;
  std::vector<double> score;
};

// The values (one of each slot's candidates) whose worst-scoring pair scores
// highest, and that score.
struct BestWorst {
  double worst = 0;
  std::vector<int> values;
};

// Searches every combination of the slots' candidates, skipping only those
// that provably cannot beat the best found or reach `at_least`: exact, not a
// guess. It stops at the first whose worst pair reaches `enough`. A slot in
// no pair takes its first candidate. Where no combination reaches
// `at_least`, the worst is 0.
BestWorst best_worst_pair(const std::vector<std::vector<int>>& candidates,
                          const std::vector<ScoredPair>& pairs,
                          double enough = std::numeric_limits<double>::infinity(),
                          double at_least = 0);

}  // namespace escape
