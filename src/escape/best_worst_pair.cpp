/*
 * Finds, for each slot, the candidate that makes the lowest-scoring pair score as high as
 * possible, by branch and bound. Search assigns slots depth-first, those in the most pairs first.
 * At every step, bound() takes the smallest of the pairs' upper bounds and the unassigned slots'
 * upper bounds, and prunes any branch that cannot beat the best so far or reach at_least. Per-pair
 * maxima by row, by column and overall are computed once in the constructor, so each bound is a
 * table lookup.
 */
#include "escape/best_worst_pair.h"

#include <algorithm>
#include <limits>

namespace escape {
namespace {

constexpr std::size_t kUnset = std::numeric_limits<std::size_t>::max();

class Search {
 public:
  Search(const std::vector<std::vector<int>>& candidates, const std::vector<ScoredPair>& pairs,
         double enough, double at_least)
      : candidates_(candidates),
        pairs_(pairs),
        place_(candidates.size(), kUnset),
        enough_(enough),
        at_least_(at_least) {
    // Only slots that appear in some pair are searched; the others keep kUnset and take candidate
    // 0 in run().
    for (std::size_t slot = 0; slot < candidates.size(); ++slot) {
      std::size_t degree = 0;
      for (const ScoredPair& pair : pairs)
        degree += static_cast<std::size_t>(pair.first == slot) +
                  static_cast<std::size_t>(pair.second == slot);
      if (degree > 0) order_.push_back(slot);
    }
    incident_.resize(candidates.size());
    for (std::size_t index = 0; index < pairs.size(); ++index) {
      incident_[pairs[index].first].push_back(index);
      // A pair of a slot with itself is listed once, so reachable_by doesn't weigh it twice.
      if (pairs[index].second != pairs[index].first)
        incident_[pairs[index].second].push_back(index);
    }
    for (const ScoredPair& pair : pairs) {
      const std::size_t rows = candidates[pair.first].size();
      const std::size_t columns = candidates[pair.second].size();
      std::vector<double> with_first(rows, 0);
      std::vector<double> with_second(columns, 0);
      for (std::size_t a = 0; a < rows; ++a) {
        for (std::size_t b = 0; b < columns; ++b) {
          // For the scores [1,4,3,2] with 2 x 2 candidates, with_first is [4,3], with_second is
          // [3,4] and best_of_ is 4.
          with_first[a] = std::max(with_first[a], pair.score[a * columns + b]);
          with_second[b] = std::max(with_second[b], pair.score[a * columns + b]);
        }
      }
      best_of_.push_back(*std::max_element(with_first.begin(), with_first.end()));
      best_with_first_.push_back(std::move(with_first));
      best_with_second_.push_back(std::move(with_second));
    }
    // The slots in most pairs first: their choice bounds the most.
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return degree(a) > degree(b); });
  }

  BestWorst run() {
    // With no pairs, order_ is empty, the leaf's bound is infinity and every slot takes its first
    // candidate.
    descend(0);
    BestWorst out;
    out.worst = best_;
    for (std::size_t slot = 0; slot < candidates_.size(); ++slot) {
      // best_place_ stays empty when no leaf reached at_least; every slot then takes its first
      // candidate and worst keeps 0.
      const std::size_t place = best_place_.empty() ? 0 : best_place_[slot];
      out.values.push_back(candidates_[slot][place == kUnset ? 0 : place]);
    }
    return out;
  }

 private:
  [[nodiscard]] std::size_t degree(std::size_t slot) const {
    std::size_t count = 0;
    for (const ScoredPair& pair : pairs_)
      count += static_cast<std::size_t>(pair.first == slot) +
               static_cast<std::size_t>(pair.second == slot);
    return count;
  }

  // The most a pair can still score with the slots set so far.
  [[nodiscard]] double reachable(std::size_t index) const {
    const ScoredPair& pair = pairs_[index];
    const std::size_t first = place_[pair.first];
    const std::size_t second = place_[pair.second];
    // With both slots set the score is exact; with one set, the best over the other's candidates;
    // with neither, the pair's overall best.
    if (first != kUnset && second != kUnset) {
      return pair.score[first * candidates_[pair.second].size() + second];
    }
    if (first != kUnset) return best_with_first_[index][first];
    if (second != kUnset) return best_with_second_[index][second];
    return best_of_[index];
  }

  // The most a slot not yet set can make its worst pair score, each of its
  // candidates tried against the slots set so far.
  [[nodiscard]] double reachable_by(std::size_t slot) const {
    double most = 0;
    for (std::size_t place = 0; place < candidates_[slot].size(); ++place) {
      double least = std::numeric_limits<double>::infinity();
      // For one candidate, the pair it makes worst limits it; the slot's bound is the best such
      // limit over its candidates.
      for (const std::size_t index : incident_[slot]) {
        const ScoredPair& pair = pairs_[index];
        const bool first = pair.first == slot;
        const std::size_t other = place_[first ? pair.second : pair.first];
        const std::size_t columns = candidates_[pair.second].size();
        // An unset partner contributes that pair's row or column maximum, so the result never
        // falls below what any completion could reach.
        if (other == kUnset) {
          least = std::min(
              least, first ? best_with_first_[index][place] : best_with_second_[index][place]);
        } else {
          least = std::min(least, first ? pair.score[place * columns + other]
                                        : pair.score[other * columns + place]);
        }
      }
      most = std::max(most, least);
    }
    return most;
  }

  [[nodiscard]] double bound() const {
    double least = std::numeric_limits<double>::infinity();
    for (std::size_t index = 0; index < pairs_.size(); ++index) {
      least = std::min(least, reachable(index));
    }
    // The slot bounds tighten the pair bounds: a slot may be unable to make all of its pairs high
    // with any single candidate.
    for (const std::size_t slot : order_) {
      if (place_[slot] == kUnset) least = std::min(least, reachable_by(slot));
    }
    return least;
  }

  void descend(std::size_t depth) {
    // At a leaf every searched slot is set, so bound() is the exact worst pair score.
    if (depth == order_.size()) {
      const double worst = bound();
      // A strict > keeps the first combination found among equal scores.
      if (worst >= at_least_ && (best_place_.empty() || worst > best_)) {
        best_ = worst;
        best_place_ = place_;
      }
      return;
    }
    const std::size_t slot = order_[depth];
    for (std::size_t place = 0; place < candidates_[slot].size(); ++place) {
      // Once a result reaches enough_, the remaining candidates and every shallower loop stop.
      if (!best_place_.empty() && best_ >= enough_) break;
      place_[slot] = place;
      const double most = bound();
      // Subtrees whose optimistic bound is below at_least_ or no better than best_ are skipped,
      // which keeps the result exact.
      if (most >= at_least_ && (best_place_.empty() || most > best_)) descend(depth + 1);
    }
    // The slot is reset on the way back so that bounds at shallower depths see it as free again.
    place_[slot] = kUnset;
  }

  const std::vector<std::vector<int>>& candidates_;
  const std::vector<ScoredPair>& pairs_;
  std::vector<std::size_t> order_;
  std::vector<std::size_t> place_;
  std::vector<std::size_t> best_place_;
  // Per pair, the most it scores with its first slot at each place, its
  // second at each place, and at all.
  std::vector<std::vector<double>> best_with_first_;
  std::vector<std::vector<double>> best_with_second_;
  std::vector<double> best_of_;
  // The pairs each slot is in.
  std::vector<std::vector<std::size_t>> incident_;
  double best_ = 0;
  double enough_;
  double at_least_;
};

}  // namespace

BestWorst best_worst_pair(const std::vector<std::vector<int>>& candidates,
                          const std::vector<ScoredPair>& pairs, double enough, double at_least) {
  return Search(candidates, pairs, enough, at_least).run();
}

}  // namespace escape
