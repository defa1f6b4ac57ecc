#pragma once

#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "record/csv_line.h"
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

  // Writes `text` into a new file of its own where the teacher finds it:
  // beside the record, else in the pupil's home folder. Its path, or empty
  // when there is no such place (the browser's store keeps its lines).
  virtual std::string write_aside(std::string_view /*text*/) { return {}; }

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

// How long an append tries for a lock that another program holds, and how
// often: the pupil's screen waits for it, so briefly.
inline constexpr std::chrono::milliseconds kLockPatience{200};
inline constexpr std::chrono::milliseconds kLockRetryEvery{20};

// Where lines that never reached the record at `record_path` are written
// at the end, in the order tried: beside the record, named for it and for
// the process, then in `home` (when known).
std::vector<std::string> aside_paths(const std::string& record_path, const std::string& home,
                                     std::uint64_t process);

// A file of the system's that can hold the record, opened as a FileOpener
// opens and appended to as RecordFile appends, but trying the lock once
// without waiting (`lock_busy` says another program held it): the
// terminal's and the Windows console's file. `write_new` makes a file that
// is not there yet with `text` in it.
template <typename File>
concept SystemFile = requires(File file, const std::string& path, std::string& reason,
                              std::string_view text, bool& lock_busy) {
  { File::open(path, reason) } -> std::same_as<std::optional<File>>;
  { file.try_append(text, text, lock_busy) } -> std::same_as<bool>;
  { File::write_new(path, text) } -> std::same_as<bool>;
  { File::home_folder() } -> std::same_as<std::string>;
  { File::process_id() } -> std::same_as<std::uint64_t>;
  { File::read_start(path, std::size_t{}) } -> std::same_as<std::string>;
};

// The record in such a file; a lock held elsewhere is tried again for a
// moment, then the lines are kept for later.
template <SystemFile File>
class SystemRecordFile final : public RecordFile {
 public:
  SystemRecordFile(File file, std::string path) : file_(std::move(file)), path_(std::move(path)) {}
  bool append(std::string_view start, std::string_view lines) override {
    for (std::chrono::milliseconds waited{0};; waited += kLockRetryEvery) {
      bool lock_busy = false;
      if (file_.try_append(start, lines, lock_busy)) return true;
      if (!lock_busy || waited >= kLockPatience) return false;
      std::this_thread::sleep_for(kLockRetryEvery);
    }
  }

  std::string write_aside(std::string_view text) override {
    for (const std::string& place : aside_paths(path_, File::home_folder(), File::process_id())) {
      if (File::write_new(place, text)) return place;
    }
    return {};
  }

 private:
  File file_;
  std::string path_;
};

// Opens the record in a system file; a file of another header is refused.
template <SystemFile File>
Opening open_record_file(const std::string& path) {
  std::string reason;
  std::optional<File> file = File::open(path, reason);
  if (!file) return {nullptr, std::move(reason)};
  if (begins_with_other_header(File::read_start(path, kFileStart.size())))
    return {nullptr, std::string(kOtherHeaderReason)};
  return {std::make_unique<SystemRecordFile<File>>(std::move(*file), path), {}};
}

}  // namespace record
