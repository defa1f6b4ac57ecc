#pragma once

#include <cstdint>
#include <string>

#include "lesson/evaluation_observer.h"

namespace record {

// One task as a learning platform's gradebook takes it.
struct GradebookTask {
  std::int32_t number = 0;  // in the run, from 1
  std::int32_t p = 0;
  std::int32_t W = 0;
  std::string typed;          // the answer as typed, UTF-8
  std::string correct;        // G to two decimals, as the worked solution shows it
  std::string lowest_right;   // the smallest answer of two decimals judged right
  std::string highest_right;  // the largest
  bool right = false;
  std::uint64_t answer_ms = 0;
};

// The evaluation's counts, as the screen shows them.
struct GradebookScore {
  std::int32_t tasks = 0;
  std::int32_t right = 0;
  std::int32_t wrong = 0;
  std::int32_t points = 0;        // of 10
  std::int32_t working_time = 0;  // seconds
};

// Where the report goes (the page, which hands it to the platform).
class Gradebook {
 public:
  virtual ~Gradebook() = default;
  virtual void task(const GradebookTask& task) = 0;
  // After the series' tasks.
  virtual void score(const GradebookScore& score) = 0;

 protected:
  Gradebook() = default;
  Gradebook(const Gradebook&) = default;
  Gradebook& operator=(const Gradebook&) = default;
};

// Hands each evaluation to a gradebook: the series' tasks, then the score.
class GradebookReport final : public lesson::EvaluationObserver {
 public:
  explicit GradebookReport(Gradebook& gradebook) : gradebook_(gradebook) {}

  void evaluation_shown(const lesson::EvaluationShown& evaluation) override;

 private:
  Gradebook& gradebook_;
};

// A task and its answer as the gradebook takes it; `number` counts the run's tasks.
GradebookTask gradebook_task(std::int32_t number, const exercise::TaskOutcome& outcome);

}  // namespace record
