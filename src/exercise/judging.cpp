/*
 * Computes the expected base value G = W / p * 100 in long double. An answer counts as right only
 * strictly within 0.2 of G. For example, p = 16 and W = 56 give G = 350, so 349.9 is right and
 * 349.7 is not.
 */
#include "exercise/judging.h"

namespace exercise {
namespace {

constexpr long double kTolerance = 0.2L;

}  // namespace

long double expected_base_value(std::int32_t p, std::int32_t W) {
  const long double quotient = static_cast<long double>(W) / static_cast<long double>(p);
  return quotient * 100.0L;
}

bool is_right(double answer, std::int32_t p, std::int32_t W) {
  const long double G = expected_base_value(p, W);
  const long double lower = G - kTolerance;
  const long double upper = G + kTolerance;
  const long double typed = answer;
  return typed > lower && typed < upper;
}

}  // namespace exercise
