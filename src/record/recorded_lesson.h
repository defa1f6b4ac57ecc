#pragma once

#include <memory>
#include <optional>
#include <string>

#include "console/platform.h"
#include "lesson/evaluation_observer.h"
#include "record/evaluation_log.h"
#include "record/record.h"
#include "record/record_file.h"

namespace record {

// The lessons of one program run with the teacher's record on: the file is
// opened before the first lesson, each lesson's evaluations go into it, and
// what could not be written is reported once the run is over.
class RecordedLesson {
 public:
  // Opens (creates) the record file with `open_file`; nothing and `refusal`,
  // the German line that names the file and the reason, when it cannot be
  // written.
  static std::optional<RecordedLesson> open(const std::string& path, const FileOpener& open_file,
                                            Origin origin, std::string& refusal);

  // The same with a file of the caller's (the browser's store).
  RecordedLesson(RecordFile& file, Origin origin);

  // One lesson on a console of its own over `platform`, telling `also` (when
  // given) of each evaluation too; its exit status.
  int run_on(console::Platform& platform, lesson::EvaluationObserver* also = nullptr);

  // Tries the kept lines once more; the German report of those still not
  // written (with the lines, and the file of their own they were written
  // to: RecordFile::write_aside), or empty when all are in the file.
  std::string finish();

 private:
  RecordedLesson(std::unique_ptr<RecordFile> file, std::string path, Origin origin);

  std::unique_ptr<RecordFile> owned_;
  std::string path_;
  Origin origin_;
  std::unique_ptr<Record> record_;  // kept at one address: the lesson's log points to it
};

}  // namespace record
