#pragma once

#include <cstdint>

namespace lesson {

// Points out of 10 for `right` of `worked` tasks, by steps of ten per cent
// with 98 per cent for full points; the share goes to `share`. worked >= 1.
void NOTE(const std::int16_t& right, const std::int16_t& worked, std::int16_t& points,
          double& share);

}  // namespace lesson
