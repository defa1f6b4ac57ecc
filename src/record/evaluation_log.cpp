#include "record/evaluation_log.h"

#include "console/cp850.h"
#include "record/csv_line.h"

namespace record {
namespace {

// The characters the greeting shows; the bytes below 32 and 127 are no
// letters a keyboard gives a name, and the field drops them as controls.
std::string utf8_of_cp850(std::string_view cp850) {
  std::string out;
  for (const char byte : cp850) {
    console::append_utf8(out, console::cp850_to_unicode(static_cast<std::uint8_t>(byte)));
  }
  return out;
}

}  // namespace

void EvaluationLog::evaluation_shown(const lesson::EvaluationShown& evaluation) {
  const console::LocalTime now = clock_.now();
  record_.add(csv_line({.year = now.year,
                        .month = now.month,
                        .day = now.day,
                        .started = evaluation.started,
                        .shown = (now.hour * 60 + now.minute) * 60 + now.second,
                        .name = utf8_of_cp850(evaluation.name),
                        .series = ++series_,
                        .tasks = evaluation.tasks,
                        .right = evaluation.right,
                        .wrong = evaluation.wrong,
                        .points = evaluation.points,
                        .working_time = evaluation.working_time,
                        .edition = edition_,
                        .version = PROZENT_VERSION}));
}

}  // namespace record
