#pragma once

#include <cstdint>

namespace exercise {

// G = W / p * 100 in 80-bit precision, division first.
long double expected_base_value(std::int32_t p, std::int32_t W);

// Right exactly when the answer lies strictly within 0.2 of G.
bool is_right(double answer, std::int32_t p, std::int32_t W);

}  // namespace exercise
