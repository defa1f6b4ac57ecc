#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace windows {

// A disk file that many programs append whole lines to at once, perhaps on a
// share: each append opens it anew, so a file moved away or a share that
// comes back is met as it then is.
class LockedAppendFile {
 public:
  // Sees that the file at `path` (UTF-8) can be written, or that its folder
  // is there (it is made at the first append); nothing, and the reason in
  // German, when it cannot.
  static std::optional<LockedAppendFile> open(const std::string& path, std::string& reason);

  // Appends `lines` under an exclusive lock on the whole file, with `start`
  // before them when the file is empty, in one write, flushed to the disk
  // before the lock is let go. True when all of it is written; false when
  // none of it is (what a failed write left is cut off again), with
  // `lock_busy` set when another program held the lock: the lock is tried
  // without waiting. A link (a reparse point) in the file's place is not
  // followed.
  bool try_append(std::string_view start, std::string_view lines, bool& lock_busy);

  // Makes the file at `path` (UTF-8), which must not be there yet, with
  // `text` in it; false when it cannot.
  static bool write_new(const std::string& path, std::string_view text);
  // The pupil's profile folder (USERPROFILE), or empty.
  static std::string home_folder();
  static std::uint64_t process_id();
  // The first `size` bytes of the file at `path`, fewer when it is shorter;
  // empty when it is not there or cannot be read.
  static std::string read_start(const std::string& path, std::size_t size);

 private:
  explicit LockedAppendFile(std::wstring path) : path_(std::move(path)) {}

  std::wstring path_;
};

}  // namespace windows
