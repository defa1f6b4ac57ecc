#include "record/recorded_lesson.h"

#include <clocale>

#include "console/clock.h"
#include "console/console.h"
#include "lesson/lesson.h"
#include "record/evaluation_log.h"

namespace record {

std::optional<RecordedLesson> RecordedLesson::open(const std::string& path, std::string edition,
                                                   std::string& refusal) {
  Opening opening = open_record_file(path);
  if (opening.file == nullptr) {
    refusal = record::refusal(path, opening.reason);
    return std::nullopt;
  }
  return RecordedLesson(std::move(opening.file), path, std::move(edition));
}

RecordedLesson::RecordedLesson(RecordFile& file, std::string edition)
    : edition_(std::move(edition)), record_(std::make_unique<Record>(file)) {}

RecordedLesson::RecordedLesson(std::unique_ptr<RecordFile> file, std::string path,
                               std::string edition)
    : owned_(std::move(file)),
      path_(std::move(path)),
      edition_(std::move(edition)),
      record_(std::make_unique<Record>(*owned_)) {}

int RecordedLesson::run_on(console::Platform& platform) {
  console::Console console(platform);
  console::Clock clock(platform);
  EvaluationLog log(*record_, clock, edition_);
  return lesson::run(console, log);
}

std::string RecordedLesson::finish() {
  if (record_->retry()) return {};
  return unwritten_report(path_, record_->unwritten());
}

int run_lesson(const std::string& path, std::string edition, const Runner& runner,
               const cli::TextWriter& write_text) {
  if (path.empty()) return runner(lesson::run_on);
  std::string refusal;
  std::optional<RecordedLesson> recorded = RecordedLesson::open(path, std::move(edition), refusal);
  if (!recorded) {
    std::setlocale(LC_ALL, "");
    write_text(stderr, refusal);
    return cli::kRecordUnavailable;
  }
  int status =
      runner([&recorded](console::Platform& platform) { return recorded->run_on(platform); });
  const std::string unwritten = recorded->finish();
  if (!unwritten.empty()) {
    write_text(stderr, unwritten);
    if (status == cli::kSuccess) status = cli::kRecordIncomplete;
  }
  return status;
}

}  // namespace record
