/*
 * Ties a record to the lessons. open, or the constructor for the browser's store, sets up one
 * Record that outlives the lessons. run_on builds a console, clock and log over that Record for
 * each lesson, and finish makes the last attempt and reports what remains.
 */
#include "record/recorded_lesson.h"

#include "console/clock.h"
#include "console/console.h"
#include "lesson/lesson.h"
#include "record/evaluation_log.h"

namespace record {

std::optional<RecordedLesson> RecordedLesson::open(const std::string& path,
                                                   const FileOpener& open_file, Origin origin,
                                                   std::string& refusal) {
  Opening opening = open_file(path);
  if (opening.file == nullptr) {
    refusal = record::refusal(path, opening.reason);
    return std::nullopt;
  }
  return RecordedLesson(std::move(opening.file), path, std::move(origin));
}

RecordedLesson::RecordedLesson(RecordFile& file, Origin origin)
    : origin_(std::move(origin)), record_(std::make_unique<Record>(file)) {}

// owned_ is declared before record_, so it is already set when the Record takes a reference to
// *owned_.
RecordedLesson::RecordedLesson(std::unique_ptr<RecordFile> file, std::string path, Origin origin)
    : owned_(std::move(file)),
      path_(std::move(path)),
      origin_(std::move(origin)),
      record_(std::make_unique<Record>(*owned_)) {}

int RecordedLesson::run_on(console::Platform& platform, lesson::EvaluationObserver* also) {
  console::Console console(platform);
  console::Clock clock(platform);
  EvaluationLog log(*record_, platform, clock, origin_);
  // The log lives only for this call; any lines it kept stay in record_ for later attempts.
  if (also == nullptr) return lesson::run(console, log);
  lesson::BothObservers both(log, *also);
  return lesson::run(console, both);
}

std::string RecordedLesson::finish() {
  if (record_->retry()) return {};
  return unwritten_report(path_, record_->unwritten(), record_->write_aside());
}

}  // namespace record
