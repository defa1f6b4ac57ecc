#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// Another pupil's program holding the record's lock: a child process that
// takes the lock on the whole file and keeps it until let go (or until this
// goes away).
class LockHolder {
 public:
  explicit LockHolder(const std::string& path) {
    int locked[2] = {-1, -1};
    if (pipe2(locked, O_CLOEXEC) != 0 || pipe2(release_, O_CLOEXEC) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(release_[1]);
      const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0600);
      struct flock lock {};
      lock.l_type = F_WRLCK;
      lock.l_whence = SEEK_SET;
      if (fd < 0 || fcntl(fd, F_SETLKW, &lock) != 0) _exit(1);
      (void)!write(locked[1], "L", 1);
      char byte = 0;
      (void)!read(release_[0], &byte, 1);  // until the pipe closes
      _exit(0);                            // the lock goes with the process
    }
    close(locked[1]);
    close(release_[0]);
    char byte = 0;
    held_ = pid_ > 0 && read(locked[0], &byte, 1) == 1;
    close(locked[0]);
  }
  ~LockHolder() { let_go(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  [[nodiscard]] bool held() const { return held_; }

  void let_go() {
    if (pid_ <= 0 || release_[1] < 0) return;
    close(release_[1]);
    release_[1] = -1;
    waitpid(pid_, nullptr, 0);
  }

 private:
  pid_t pid_ = -1;
  int release_[2] = {-1, -1};
  bool held_ = false;
};
