/*
 * Runs the lessons with a record when a path is named. The file is opened first, and a refusal
 * ends the run before any lesson. Once the runner returns, the lines still unwritten are reported
 * on standard error.
 */
#include "record/recorded_lesson.h"

#include <clocale>

#include "lesson/lesson.h"

// The record in a file the teacher names: the terminal's and the Windows
// console's. The page keeps its lines itself and has no files.
namespace record {

std::optional<RecordedLesson> RecordedLesson::open(const std::string& path,
                                                   const FileOpener& open_file, std::string edition,
                                                   std::string& refusal) {
  Opening opening = open_file(path);
  if (opening.file == nullptr) {
    refusal = record::refusal(path, opening.reason);
    return std::nullopt;
  }
  return RecordedLesson(std::move(opening.file), path, std::move(edition));
}

int run_lesson(const std::string& path, const FileOpener& open_file, std::string edition,
               const Runner& runner, const cli::TextWriter& write_text) {
  // An empty path runs the lessons with no record at all.
  if (path.empty()) return runner(lesson::run_on);
  std::string refusal;
  std::optional<RecordedLesson> recorded =
      RecordedLesson::open(path, open_file, std::move(edition), refusal);
  if (!recorded) {
    std::setlocale(LC_ALL, "");
    write_text(stderr, refusal);
    return cli::kRecordUnavailable;
  }
  // The lambda holds recorded by reference, so each lesson the runner starts writes into the same
  // Record.
  int status =
      runner([&recorded](console::Platform& platform) { return recorded->run_on(platform); });
  const std::string unwritten = recorded->finish();
  if (!unwritten.empty()) {
    write_text(stderr, unwritten);
    // A failed run keeps its own status; only an otherwise successful one becomes
    // kRecordIncomplete.
    if (status == cli::kSuccess) status = cli::kRecordIncomplete;
  }
  return status;
}

}  // namespace record
