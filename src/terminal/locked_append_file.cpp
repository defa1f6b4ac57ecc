#include "terminal/locked_append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

// Opens the record for appending, never through a symbolic link: in a folder
// others may write, one planted in the file's place between two evaluations
// would take the lines (as this pupil) into a file of the pupil's own.
// Anything but a regular file is refused (a pipe or a terminal would take
// the lines somewhere else or block).
int open_for_appending(const std::string& path, int flags, int& error) {
  // O_NONBLOCK: opening a FIFO with no reader fails instead of waiting.
  const int fd =
      open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | flags, 0666);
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

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The path with the folder's symbolic links resolved once, as the teacher
// set them up; the file's own name stays as given.
std::string resolved(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char* folder = realpath(folder_of(path).c_str(), nullptr);
  if (folder == nullptr) return path;
  std::string result(folder);
  std::free(folder);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own buffer
  return (result == "/" ? "" : result) + '/' + name;
}

// The folder may take a new file: it exists and this process may write and
// enter it.
int folder_takes_files(const std::string& path) {
  const std::string folder = folder_of(path);
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) return errno;
  if (!S_ISDIR(status.st_mode)) return ENOTDIR;
  return access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

// A new record is shared like its folder: in a folder its group may write,
// the group (all that may add files there) may write the record too,
// whatever the pupil's umask. Never the world's: a folder for everyone is
// no class's, and a teacher who wants that creates the file so.
void share_like_folder(int fd, const std::string& path) {
  struct stat folder {};
  struct stat file {};
  if (stat(folder_of(path).c_str(), &folder) != 0 || fstat(fd, &file) != 0) return;
  if ((folder.st_mode & S_IWGRP) == 0 || file.st_gid != folder.st_gid) return;
  fchmod(fd, (file.st_mode & 07777) | S_IRGRP | S_IWGRP);
}

// The record at `path`, created (shared like its folder) when it is not there.
int open_or_create(const std::string& path) {
  int error = 0;
  int fd = open_for_appending(path, 0, error);
  if (fd >= 0 || error != ENOENT) return fd;
  fd = open_for_appending(path, O_CREAT | O_EXCL, error);
  if (fd >= 0) {
    share_like_folder(fd, path);
    return fd;
  }
  // Another pupil's program made it just now.
  return error == EEXIST ? open_for_appending(path, 0, error) : -1;
}

// Takes the lock on the whole file without waiting; false when another
// program holds it (or the lock fails).
bool try_lock_whole_file(int fd, bool& busy) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;  // to the end, however far it grows
  while (fcntl(fd, F_SETLK, &lock) != 0) {
    if (errno == EINTR) continue;
    busy = errno == EAGAIN || errno == EACCES;
    return false;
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
  std::string file_path = resolved(path);
  int error = 0;
  const Descriptor file(open_for_appending(file_path, 0, error));
  // Not there yet: made at the first line, so a run refused later leaves no
  // empty file behind.
  if (file.get() < 0 && error == ENOENT) error = folder_takes_files(file_path);
  if (file.get() < 0 && error != 0) {
    reason = file_error_text(error);
    return std::nullopt;
  }
  return LockedAppendFile(std::move(file_path));
}

bool LockedAppendFile::try_append(std::string_view start, std::string_view lines, bool& lock_busy) {
  lock_busy = false;
  const Descriptor file(open_or_create(path_));
  if (file.get() < 0 || !try_lock_whole_file(file.get(), lock_busy)) return false;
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

bool LockedAppendFile::write_new(const std::string& path, std::string_view text) {
  int error = 0;
  const Descriptor file(open_for_appending(path, O_CREAT | O_EXCL, error));
  if (file.get() < 0) return false;
  share_like_folder(file.get(), path);
  if (write_all(file.get(), text) && fsync(file.get()) == 0) return true;
  unlink(path.c_str());
  return false;
}

std::string LockedAppendFile::home_folder() {
  const char* home = std::getenv("HOME");
  return home != nullptr ? home : "";
}

std::uint64_t LockedAppendFile::process_id() {
  return static_cast<std::uint64_t>(getpid());
}

std::string LockedAppendFile::read_start(const std::string& path, std::size_t size) {
  const Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  std::string start(size, '\0');
  std::size_t got = 0;
  while (file.get() >= 0 && got < size) {
    const ssize_t n = read(file.get(), start.data() + got, size - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  start.resize(got);
  return start;
}

}  // namespace terminal
