#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace record {

// The file a class's records go to, perhaps on a share that many pupils'
// programs append to at once.
class RecordFile {
 public:
  virtual ~RecordFile() = default;

  // Appends `lines` (whole lines) under an exclusive lock on the file, with
  // `start` before them when the file is empty, in one write, flushed to the
  // disk before the lock is let go. True when all of it is written; false
  // when none of it is (what a failed write left is cut off again).
  virtual bool append(std::string_view start, std::string_view lines) = 0;

 protected:
  RecordFile() = default;
  RecordFile(const RecordFile&) = default;
  RecordFile& operator=(const RecordFile&) = default;
};

struct Opening {
  std::unique_ptr<RecordFile> file;  // null when the file cannot be written
  std::string reason;                // then why, in German
};

// Opens (creates) the file at `path` (UTF-8) to see that it can be written,
// before the lesson starts. Each append opens it anew, so a file that is
// moved away or a share that comes back is met as it then is.
Opening open_record_file(const std::string& path);

}  // namespace record
