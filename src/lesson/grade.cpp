/*
 * Maps the share of right answers to points out of 10 through a table of lower bounds.
 */
#include "lesson/grade.h"

#include <array>

namespace lesson {
namespace {

struct Step {
  double lower_bound;
  std::int16_t points;
};

constexpr std::array<Step, 10> kSteps = {{
    {98.0, 10},
    {90.0, 9},
    {80.0, 8},
    {70.0, 7},
    {60.0, 6},
    {50.0, 5},
    {40.0, 4},
    {30.0, 3},
    {20.0, 2},
    {10.0, 1},
}};

// The steps are searched from the highest bound down, so their order matters. 85 per cent first
// passes 80 and gives 8; 97.9 gives 9; anything under 10 falls through to 0.
std::int16_t points_for(double share) {
  for (const Step& step : kSteps) {
    if (share >= step.lower_bound) return step.points;
  }
  return 0;
}

}  // namespace

void NOTE(const std::int16_t& right, const std::int16_t& worked, std::int16_t& points,
          double& share) {
  share = share_in_percent(right, worked);
  points = points_for(share);
}

}  // namespace lesson
