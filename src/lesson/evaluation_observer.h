#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "exercise/task_outcome.h"

namespace lesson {

// What one evaluation screen shows, handed out once it is drawn and before
// the j/n question is read.
struct EvaluationShown {
  std::string_view name;     // VORNAME: code page 850, as the greeting shows it
  std::int32_t started = 0;  // the run's start, in seconds of the local day
  std::int32_t tasks = 0;    // tasks worked in the run so far
  std::int32_t right = 0;
  std::int32_t wrong = 0;
  std::int32_t points = 0;        // of 10
  std::int32_t working_time = 0;  // seconds: the minutes shown x 60 + the seconds shown
  std::span<const exercise::TaskOutcome> series;  // the tasks since the last evaluation
};

// Told of every evaluation; whatever it does, it draws nothing and waits for
// nothing, so the pupil's screens stay the same with it or without.
class EvaluationObserver {
 public:
  virtual ~EvaluationObserver() = default;
  virtual void evaluation_shown(const EvaluationShown& evaluation) = 0;

 protected:
  EvaluationObserver() = default;
  EvaluationObserver(const EvaluationObserver&) = default;
  EvaluationObserver& operator=(const EvaluationObserver&) = default;
};

// Tells each of two observers, in turn.
class BothObservers final : public EvaluationObserver {
 public:
  BothObservers(EvaluationObserver& first, EvaluationObserver& second)
      : first_(first), second_(second) {}

  void evaluation_shown(const EvaluationShown& evaluation) override {
    first_.evaluation_shown(evaluation);
    second_.evaluation_shown(evaluation);
  }

 private:
  EvaluationObserver& first_;
  EvaluationObserver& second_;
};

}  // namespace lesson
