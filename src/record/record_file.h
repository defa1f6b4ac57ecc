#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "record/file_format.h"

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

// How an edition opens (creates) the file at `path` to see that it can be
// written, before the lesson starts.
using FileOpener = std::function<Opening(const std::string& path)>;

// A file of the system's that can hold the record, opened as a FileOpener
// opens and appended to as RecordFile appends: the terminal's and the
// Windows console's file under a lock.
template <typename File>
concept SystemFile = requires(File file, const std::string& path, std::string& reason,
                              std::string_view text) {
  { File::open(path, reason) } -> std::same_as<std::optional<File>>;
  { file.append(text, text) } -> std::same_as<bool>;
};

// The record in such a file.
template <SystemFile File>
class SystemRecordFile final : public RecordFile {
 public:
  explicit SystemRecordFile(File file) : file_(std::move(file)) {}
  bool append(std::string_view start, std::string_view lines) override {
    return file_.append(start, lines);
  }

 private:
  File file_;
};

// Opens the record in a system file; a file of another header is refused.
template <SystemFile File>
Opening open_record_file(const std::string& path) {
  std::string reason;
  std::optional<File> file = File::open(path, reason);
  if (!file) return {nullptr, std::move(reason)};
  if (begins_with_other_header(path)) return {nullptr, std::string(kOtherHeaderReason)};
  return {std::make_unique<SystemRecordFile<File>>(std::move(*file)), {}};
}

}  // namespace record
