// Every task judged and written alike by the x87 and the software type:
// the base value, the tolerance bounds, the worked solution's texts, and
// typed answers around both bounds.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "exercise/judging.h"
#include "numbers/bit_cast.h"
#include "numbers/number_text.h"
#include "numbers/real.h"
#include "numbers/real_to_text.h"

namespace exercise {
namespace {

using numbers::SoftExtended;

// The value the pupil sees when the worked solution shows G − 0.2 with one
// decimal for p = 16, W = 21: a hair above 131.05 on the x87.
TEST(ExactNumbers, BoundNearADecimalHalfRoundsAsOnTheX87) {
  const numbers::Real G = expected_base_value(16, 21);
  EXPECT_EQ(numbers::STR_REAL(G - numbers::Real(2) / 10, 0, 1), "131.1");
  EXPECT_EQ(numbers::STR_REAL(G, 2, 2), "131.25");
}

#ifdef PROZENT_X87_LONG_DOUBLE

struct Task {
  std::int32_t p;
  std::int32_t W;
};

// p from 11, 16, ..., 96 and W from 11, 16, ..., 256 with p < W.
std::vector<Task> every_task() {
  std::vector<Task> tasks;
  for (std::int32_t p = 11; p <= 96; p += 5) {
    for (std::int32_t W = p + 5; W <= 256; W += 5) tasks.push_back({p, W});
  }
  return tasks;
}

// The texts a pupil might type near a bound: the bound written with 1 to 12
// decimals, and one unit of the last decimal either side of that.
std::vector<std::string> answers_near(const std::string& written) {
  std::vector<std::string> texts = {written};
  const std::size_t point = written.find('.');
  const auto decimals = static_cast<int>(written.size() - point - 1);
  const double unit = std::pow(10.0, -decimals);
  for (const double step : {-unit, unit}) {
    const auto neighbour =
        numbers::convert_real<long double>(written).value + static_cast<long double>(step);
    texts.push_back(numbers::STR_REAL(neighbour, 0, decimals));
  }
  return texts;
}

TEST(ExactNumbers, EveryTaskJudgedAndWrittenAlike) {
  const std::vector<Task> tasks = every_task();
  ASSERT_EQ(tasks.size(), 729u);
  int right = 0;
  int wrong = 0;
  for (const Task t : tasks) {
    const long double G = expected_base_value<long double>(t.p, t.W);
    const SoftExtended g = expected_base_value<SoftExtended>(t.p, t.W);
    ASSERT_EQ(numbers::extended_bits(G), g.bits()) << t.p << " " << t.W;
    ASSERT_EQ(numbers::STR_REAL(G, 2, 2), numbers::STR_REAL(g, 2, 2));
    ASSERT_EQ(numbers::STR_REAL(G, 11, 8), numbers::STR_REAL(g, 11, 8));

    const long double tolerance = 2.0L / 10;
    for (const auto& [bound, soft_bound] : {std::pair{G - tolerance, g - SoftExtended(2) / 10},
                                            std::pair{G + tolerance, g + SoftExtended(2) / 10}}) {
      ASSERT_EQ(numbers::extended_bits(bound), soft_bound.bits());
      for (int decimals = 0; decimals <= 17; ++decimals) {
        ASSERT_EQ(numbers::STR_REAL(bound, 0, decimals),
                  numbers::STR_REAL(soft_bound, 0, decimals));
      }
      for (int decimals = 1; decimals <= 12; ++decimals) {
        for (const std::string& text : answers_near(numbers::STR_REAL(bound, 0, decimals))) {
          const auto typed = numbers::convert_real<long double>(text);
          const auto soft_typed = numbers::convert_real<SoftExtended>(text);
          ASSERT_EQ(typed.error, 0) << text;
          ASSERT_EQ(numbers::extended_bits(typed.value), soft_typed.value.bits()) << text;
          const auto answer = static_cast<double>(typed.value);
          ASSERT_EQ(numbers::bit_cast<std::uint64_t>(answer),
                    numbers::bit_cast<std::uint64_t>(static_cast<double>(soft_typed.value)));
          const bool judged = is_right<long double>(answer, t.p, t.W);
          ASSERT_EQ(judged, is_right<SoftExtended>(answer, t.p, t.W))
              << t.p << " " << t.W << " " << text;
          ++(judged ? right : wrong);
        }
      }
      // The doubles right at the bound, a few steps either way.
      double near = static_cast<double>(bound);
      for (int i = 0; i < 4; ++i) near = std::nextafter(near, -1e9);
      for (int i = 0; i < 8; ++i, near = std::nextafter(near, 1e9)) {
        ASSERT_EQ(is_right<long double>(near, t.p, t.W), is_right<SoftExtended>(near, t.p, t.W))
            << t.p << " " << t.W << " " << near;
      }
    }
  }
  // Both verdicts occur near the bounds, so the agreement means something.
  EXPECT_GT(right, 10000);
  EXPECT_GT(wrong, 10000);
}

#endif

}  // namespace
}  // namespace exercise
