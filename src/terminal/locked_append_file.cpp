#include "terminal/locked_append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "terminal/file_error_text.h"

namespace terminal {
namespace {

// A descriptor closed on every way out; closing it lets go of its lock.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  [[nodiscard]] int get() const { return fd_; }

 private:
  int fd_;
};

// Opens for appending, creating it; anything but a regular file is refused
// (a pipe or a terminal would take the lines somewhere else or block).
int open_for_appending(const std::string& path, int& error) {
  // O_NONBLOCK: opening a FIFO with no reader fails instead of waiting.
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    error = S_ISDIR(status.st_mode) ? EISDIR : ENXIO;
    close(fd);
    return -1;
  }
  return fd;
}

bool lock_whole_file(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however far it grows
  while (fcntl(fd, F_SETLKW, &lock) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<LockedAppendFile> LockedAppendFile::open(const std::string& path,
                                                       std::string& reason) {
  int error = 0;
  const Descriptor file(open_for_appending(path, error));
  if (file.get() < 0) {
    reason = file_error_text(error);
    return std::nullopt;
  }
  return LockedAppendFile(path);
}

bool LockedAppendFile::append(std::string_view start, std::string_view lines) {
  int error = 0;
  const Descriptor file(open_for_appending(path_, error));
  if (file.get() < 0 || !lock_whole_file(file.get())) return false;
  struct stat status {};
  if (fstat(file.get(), &status) != 0) return false;
  const std::string bytes =
      status.st_size == 0 ? std::string(start) + std::string(lines) : std::string(lines);
  // One write where the system allows it; a partial one is completed, and
  // what a failure left is cut off under the same lock, so no torn line stays.
  if (write_all(file.get(), bytes) && fsync(file.get()) == 0) return true;
  if (ftruncate(file.get(), status.st_size) == 0) fsync(file.get());
  return false;
}

}  // namespace terminal
