/*
 * Runs the lesson through an edition's runner, either bare or wrapped in a RecordedLesson that
 * writes each evaluation to the teacher's record. With a path, the record is opened before the
 * runner starts, the lesson runs through RecordedLesson::run_on, and finish comes only after the
 * runner returns, so unwritten lines reach write_error once the screen is back. The page variant
 * builds its RecordedLesson over an already open store and calls finish inside each run.
 */
#include "app/lesson_run.h"

#include <clocale>
#include <cstdio>
#include <optional>

#include "console/console.h"
#include "console/exit_status.h"
#include "lesson/lesson.h"
#include "record/recorded_lesson.h"

namespace app {

int run_lesson(const std::string& path, const record::FileOpener& open_file, record::Origin origin,
               const Runner& runner, const ErrorWriter& write_error) {
  if (path.empty()) return runner(lesson::run_on);
  std::string refusal;
  std::optional<record::RecordedLesson> recorded =
      record::RecordedLesson::open(path, open_file, std::move(origin), refusal);
  if (!recorded) {
    // An empty locale name takes the locale from the environment before the refusal is written.
    std::setlocale(LC_ALL, "");
    write_error(refusal);
    return console::kExitRecordUnavailable;
  }
  int status =
      runner([&recorded](console::Platform& platform) { return recorded->run_on(platform); });
  const std::string unwritten = recorded->finish();
  if (!unwritten.empty()) {
    write_error(unwritten);
    // Only a successful lesson turns into kExitRecordIncomplete; a status that already reports a
    // failure is kept.
    if (status == console::kExitSuccess) status = console::kExitRecordIncomplete;
  }
  return status;
}

void run_lessons_in_page(record::RecordFile* store, record::Origin origin, const PageRunner& runner,
                         lesson::EvaluationObserver& page) {
  // Without a store the lesson runs on a plain Console, and page still hears of every evaluation.
  if (store == nullptr) {
    runner([&page](console::Platform& platform) {
      console::Console console(platform);
      return lesson::run(console, page);
    });
    return;
  }
  record::RecordedLesson recorded(*store, std::move(origin));
  runner([&recorded, &page](console::Platform& platform) {
    const int status = recorded.run_on(platform, &page);
    recorded.finish();  // what the page refused gets one more try at the end
    return status;
  });
}

}  // namespace app
