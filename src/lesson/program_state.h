#pragma once

#include <cstdint>
#include <vector>

#include "exercise/task_outcome.h"
#include "exercise/task_state.h"

namespace lesson {

// The variables through which the steps of a lesson hand data to each other:
// the task's own, and those of the series, the evaluation and the screens
// around it. One instance lives for the whole run; everything starts at zero.
struct ProgramState : exercise::TaskState {
  std::uint8_t M = 0;        // counter of the frame drawn round the greeting
  std::uint8_t LAENGE = 0;   // length of the first name
  std::int16_t ZENSUR = 0;   // mark: points out of 10
  std::int16_t ANZAHL = 0;   // number of tasks in the series
  std::int16_t I = 0;        // counter of the tasks in the series
  double PROZENT = 0.0;      // per cent of the answers that were right
  std::uint8_t ABBRUCH = 0;  // stop: the key answering "another series?"
  std::int16_t K = 0;        // counter of the farewell lines and tones
  // Seconds of the day; 32 bits so that times after 9:06:08 stay positive.
  std::int32_t ANFZEIT = 0;          // start time
  std::int64_t start_steady_ms = 0;  // start on the steady clock: the working time counts there
  std::int32_t ENDZEIT = 0;          // end time
  std::int32_t SEKUNDENDAUER = 0;    // working time in seconds
  std::int32_t MINUTENDAUER = 0;     // working time in whole minutes
  std::uint16_t STUNDE = 0;          // hour
  std::uint16_t MINUTE = 0;          // minute
  std::uint16_t SEKUNDE = 0;         // second
  std::uint16_t HH = 0;              // hundredths of a second
  std::vector<exercise::TaskOutcome> series;  // the tasks since the last evaluation
};

using exercise::kLineCapacity;

}  // namespace lesson
