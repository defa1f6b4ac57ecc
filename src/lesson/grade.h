#pragma once

#include <cstdint>

#include "numbers/real.h"

namespace lesson {

// right / worked * 100 in the extended format, stored as a double, so that
// whole shares come out exact. `Number` is the lesson's Real; the tests also
// take each kind of extended value.
template <class Number = numbers::Real>
double share_in_percent(std::int16_t right, std::int16_t worked) {
  const Number quotient = static_cast<Number>(right) / static_cast<Number>(worked);
  return static_cast<double>(quotient * 100);
}

// Points out of 10 for `right` of `worked` tasks, by steps of ten per cent
// with 98 per cent for full points; the share goes to `share`. worked >= 1.
void NOTE(const std::int16_t& right, const std::int16_t& worked, std::int16_t& points,
          double& share);

}  // namespace lesson
