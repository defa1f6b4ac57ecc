#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace terminal {

// A regular file that many programs append whole lines to at once, perhaps on
// a share: each append opens it anew, so a file moved away or a share that
// comes back is met as it then is.
class LockedAppendFile {
 public:
  // Opens (creates) the file at `path` to see that it can be written;
  // nothing, and the reason in German, when it cannot.
  static std::optional<LockedAppendFile> open(const std::string& path, std::string& reason);

  // Appends `lines` under an exclusive lock on the whole file, with `start`
  // before them when the file is empty, in one write, flushed to the disk
  // before the lock is let go. True when all of it is written; false when
  // none of it is (what a failed write left is cut off again).
  bool append(std::string_view start, std::string_view lines);

 private:
  explicit LockedAppendFile(std::string path) : path_(std::move(path)) {}

  std::string path_;
};

}  // namespace terminal
