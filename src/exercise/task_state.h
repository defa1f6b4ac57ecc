#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace exercise {

// The variables a base-value task reads and writes. The lesson's state
// builds on them; everything starts at zero.
struct TaskState {
  std::string VORNAME;         // first name: code page 850, at most 15 characters
  std::string ZWISCHENDING;    // interim: the last line typed, at most 15 characters
  std::uint8_t X = 0;          // cursor column where the answer field opens
  std::uint8_t Y = 0;          // cursor row where the answer field opens
  std::int16_t GELOEST = 0;    // solved: tasks worked since the start
  std::int16_t FEHLER = 0;     // errors: wrong answers since the start
  std::int16_t KORREKT = 0;    // correct: right answers since the start
  std::int16_t KONTROLLE = 0;  // check: error position of the last conversion, 0 when valid
  std::int16_t OPERATOR1 = 0;  // first operand: p, per cent
  std::int16_t OPERATOR2 = 0;  // second operand: W, kilograms
  double ANTWORT = 0.0;        // answer: the base value typed
  std::int8_t Z = 0;           // counter of the star row
};

// Characters kept of a typed name or number.
inline constexpr std::size_t kLineCapacity = 15;

}  // namespace exercise
