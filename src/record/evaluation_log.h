#pragma once

#include <cstdint>
#include <string>

#include "console/clock.h"
#include "console/platform.h"
#include "lesson/evaluation_observer.h"
#include "record/record.h"

namespace record {

// Turns each evaluation of one run into a line of the record: numbered
// series, the date and time from the console's clock, the name in UTF-8.
// The line is written at the platform's next wait, once the evaluation is
// on the screen: a slow share or a lock held elsewhere never holds it back.
class EvaluationLog final : public lesson::EvaluationObserver {
 public:
  // `edition`: "Terminal", "Windows" or "Browser".
  EvaluationLog(Record& record, console::Platform& platform, console::Clock& clock,
                std::string edition)
      : record_(record), platform_(platform), clock_(clock), edition_(std::move(edition)) {}

  void evaluation_shown(const lesson::EvaluationShown& evaluation) override;

 private:
  Record& record_;
  console::Platform& platform_;
  console::Clock& clock_;
  std::string edition_;
  std::int32_t series_ = 0;
};

}  // namespace record
