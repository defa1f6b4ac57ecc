#pragma once

#include <cstdint>
#include <string>

namespace exercise {

// What one task asked and how it was answered, for whoever reports a series
// (the learning platform's gradebook).
struct TaskOutcome {
  std::int16_t p = 0;           // OPERATOR1: the rate in per cent
  std::int16_t W = 0;           // OPERATOR2: the part in kilograms
  std::string typed;            // ZWISCHENDING as accepted: code page 850
  bool right = false;           // RICHTIG rather than FALSCH
  std::uint64_t answer_ms = 0;  // from the task on screen to the accepted answer
};

}  // namespace exercise
