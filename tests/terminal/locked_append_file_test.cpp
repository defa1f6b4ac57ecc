#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "record/appended_lines.h"
#include "record/csv_line.h"
#include "record/record.h"
#include "record/record_file.h"
#include "terminal/locked_append_file.h"

namespace {

class LockedAppendFileTest : public testing::Test {
 protected:
  LockedAppendFileTest() {
    std::string pattern = testing::TempDir() + "prozent_record_XXXXXX";
    dir_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
    path = dir_ + "/ergebnisse.csv";
  }
  ~LockedAppendFileTest() override {
    std::remove((path + ".away").c_str());
    rmdir(path.c_str());
    std::remove(path.c_str());
    rmdir(dir_.c_str());
  }

  [[nodiscard]] std::string contents() const {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  std::string path;

 private:
  std::string dir_;
};

TEST_F(LockedAppendFileTest, ThirtyTwoProcessesAppendingFiftyLinesEachLeaveWholeLinesAndOneHeader) {
  constexpr int kWriters = 32;
  constexpr int kLines = 50;
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(start[1]);
      char go = 0;
      (void)!read(start[0], &go, 1);  // all begin together, when the pipe closes
      record::Opening opening = record::open_record_file<terminal::LockedAppendFile>(path);
      bool all = opening.file != nullptr;
      for (int line = 0; all && line < kLines; ++line) {
        all = opening.file->append(record::kFileStart, writer_line(writer, line));
      }
      _exit(all ? 0 : 1);
    }
    writers.push_back(pid);
  }
  close(start[0]);
  close(start[1]);
  for (const pid_t pid : writers) {
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_EQ(check_appended(contents(), kWriters, kLines), "");
}

TEST_F(LockedAppendFileTest, AnAppendWaitsWhileAnotherProgramHoldsTheLock) {
  record::Opening opening = record::open_record_file<terminal::LockedAppendFile>(path);
  ASSERT_NE(opening.file, nullptr) << opening.reason;
  ASSERT_TRUE(opening.file->append(record::kFileStart, "erste\r\n"));
  int locked[2];
  ASSERT_EQ(pipe(locked), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Another pupil's program in the middle of its append.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    if (fd < 0 || fcntl(fd, F_SETLKW, &lock) != 0) _exit(1);
    (void)!write(locked[1], "L", 1);
    usleep(300'000);
    const bool written = write(fd, "andere\r\n", 8) == 8;
    _exit(written ? 0 : 1);  // the lock goes with the process
  }
  char signal_byte = 0;
  ASSERT_EQ(read(locked[0], &signal_byte, 1), 1);
  EXPECT_TRUE(opening.file->append(record::kFileStart, "dritte\r\n"));
  int status = -1;
  waitpid(pid, &status, 0);
  close(locked[0]);
  close(locked[1]);
  EXPECT_EQ(contents(), std::string(record::kFileStart) + "erste\r\nandere\r\ndritte\r\n");
}

TEST_F(LockedAppendFileTest, AFileReplacedByADirectoryKeepsTheLineUntilTheFileIsBack) {
  record::Opening opening = record::open_record_file<terminal::LockedAppendFile>(path);
  ASSERT_NE(opening.file, nullptr) << opening.reason;
  record::Record record(*opening.file);
  record.add("erste\r\n");
  ASSERT_EQ(std::rename(path.c_str(), (path + ".away").c_str()), 0);
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  record.add("zweite\r\n");
  record.add("dritte\r\n");
  EXPECT_EQ(record.unwritten(), (std::vector<std::string>{"zweite\r\n", "dritte\r\n"}));
  EXPECT_FALSE(record.retry());
  ASSERT_EQ(rmdir(path.c_str()), 0);
  ASSERT_EQ(std::rename((path + ".away").c_str(), path.c_str()), 0);
  EXPECT_TRUE(record.retry());
  EXPECT_EQ(contents(), std::string(record::kFileStart) + "erste\r\nzweite\r\ndritte\r\n");
}

TEST_F(LockedAppendFileTest, AWriteCutShortLeavesNoTornLine) {
  record::Opening opening = record::open_record_file<terminal::LockedAppendFile>(path);
  ASSERT_NE(opening.file, nullptr) << opening.reason;
  ASSERT_TRUE(opening.file->append(record::kFileStart, "erste\r\n"));
  const std::string before = contents();
  // A child whose files may grow by 10 bytes more: the write stops part way,
  // as on a full disk.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{before.size() + 10, before.size() + 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(opening.file->append(record::kFileStart, std::string(100, 'z') + "\r\n") ? 1 : 0);
  }
  int status = -1;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the append reported success";
  EXPECT_EQ(contents(), before);
}

TEST_F(LockedAppendFileTest, AFileThatCannotBeWrittenIsRefusedWithItsReason) {
  EXPECT_EQ(record::open_record_file<terminal::LockedAppendFile>(path + "/nirgends/x.csv").reason,
            "Das Verzeichnis gibt es nicht.");
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  EXPECT_EQ(record::open_record_file<terminal::LockedAppendFile>(path).reason,
            "Das ist ein Verzeichnis.");
  ASSERT_EQ(rmdir(path.c_str()), 0);
  // A pipe with nobody reading: refused at once rather than waited on.
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(record::open_record_file<terminal::LockedAppendFile>(path).reason,
            "Das ist keine gewöhnliche Datei.");
  ASSERT_EQ(std::remove(path.c_str()), 0);
  const record::Opening created = record::open_record_file<terminal::LockedAppendFile>(path);
  EXPECT_NE(created.file, nullptr);
  EXPECT_EQ(contents(), "");  // created, and empty until the first line
}

}  // namespace
