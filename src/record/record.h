#pragma once

#include <string>
#include <vector>

#include "record/record_file.h"

namespace record {

// The lines of one run on their way into the file: a line that cannot be
// written now is kept and goes with the next attempt, in its order.
class Record {
 public:
  explicit Record(RecordFile& file) : file_(file) {}

  // Adds a whole line (with its line end) and writes all that is kept.
  void add(std::string line);
  // Adds a whole line to be written with the next attempt.
  void keep(std::string line) { kept_.push_back(std::move(line)); }
  // Writes what is kept; true when nothing is left.
  bool retry();

  // Writes what is kept, after the file's start, into a file of its own
  // beside the record (RecordFile::write_aside); its path, or empty.
  [[nodiscard]] std::string write_aside() const;

  // The lines not written yet, oldest first.
  [[nodiscard]] const std::vector<std::string>& unwritten() const { return kept_; }

 private:
  RecordFile& file_;
  std::vector<std::string> kept_;
};

// The German line that refuses to start the lesson: which file, and why.
std::string refusal(const std::string& path, const std::string& reason);

// The German report of the lines that never reached `path`, for standard
// error once the screen is the terminal's again: the teacher copies the
// lines from it, or finds them in the file `aside` (when not empty).
std::string unwritten_report(const std::string& path, const std::vector<std::string>& lines,
                             const std::string& aside = {});

}  // namespace record
