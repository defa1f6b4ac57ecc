#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "console/clock.h"
#include "console/platform.h"
#include "lesson/evaluation_observer.h"
#include "record/record.h"

namespace record {

// Where a run's lines come from: the edition ("Terminal", "Windows" or
// "Browser") and the system's login name of whoever runs it (UTF-8; empty
// where there is none, as in the browser).
struct Origin {
  std::string edition;
  std::string login;
};

// Turns each evaluation of one run into a line of the record: numbered
// series, the date and time from the console's clock, the name in UTF-8.
// The line is written at the platform's next wait, once the evaluation is
// on the screen: a slow share or a lock held elsewhere never holds it back.
class EvaluationLog final : public lesson::EvaluationObserver {
 public:
  EvaluationLog(Record& record, console::Platform& platform, console::Clock& clock, Origin origin)
      : record_(record), platform_(platform), clock_(clock), origin_(std::move(origin)) {}

  void evaluation_shown(const lesson::EvaluationShown& evaluation) override;

 private:
  Record& record_;
  console::Platform& platform_;
  console::Clock& clock_;
  Origin origin_;
  std::int32_t series_ = 0;
};

}  // namespace record
