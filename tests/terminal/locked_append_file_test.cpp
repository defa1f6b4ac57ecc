#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ios>
#include <string>
#include <vector>

#include "harness/lock_holder.h"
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

  [[nodiscard]] std::string contents() const { return file_contents(path); }

  [[nodiscard]] const std::string& dir() const { return dir_; }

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
      _exit(opening.file != nullptr && append_as_a_run(*opening.file, writer, kLines) ? 0 : 1);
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

TEST_F(LockedAppendFileTest, ALockHeldElsewhereKeepsTheLineUntilItIsLetGo) {
  record::Opening opening = record::open_record_file<terminal::LockedAppendFile>(path);
  ASSERT_NE(opening.file, nullptr) << opening.reason;
  record::Record record(*opening.file);
  record.add("erste\r\n");
  LockHolder other(path);
  ASSERT_TRUE(other.held());
  record.add("zweite\r\n");
  EXPECT_EQ(record.unwritten(), std::vector<std::string>{"zweite\r\n"});
  EXPECT_EQ(contents(), std::string(record::kFileStart) + "erste\r\n");
  other.let_go();
  EXPECT_TRUE(record.retry());
  EXPECT_EQ(contents(), std::string(record::kFileStart) + "erste\r\nzweite\r\n");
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
  // Not made before the first line: a run refused after this check (no
  // terminal) leaves no empty file behind.
  const record::Opening checked = record::open_record_file<terminal::LockedAppendFile>(path);
  ASSERT_NE(checked.file, nullptr);
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  ASSERT_TRUE(checked.file->append(record::kFileStart, "erste\r\n"));
  EXPECT_EQ(contents(), std::string(record::kFileStart) + "erste\r\n");
}

TEST_F(LockedAppendFileTest, ARecordReplacedByASymbolicLinkIsNotFollowed) {
  record::Opening opening = record::open_record_file<terminal::LockedAppendFile>(path);
  ASSERT_NE(opening.file, nullptr) << opening.reason;
  record::Record record(*opening.file);
  record.add("erste\r\n");
  // Another pupil with write access to the folder puts a link in its place,
  // pointing at a file of the pupil's own.
  const std::string own_file = path + ".away";
  ASSERT_EQ(std::rename(path.c_str(), own_file.c_str()), 0);
  ASSERT_EQ(symlink(own_file.c_str(), path.c_str()), 0);
  record.add("zweite\r\n");
  EXPECT_EQ(record.unwritten(), std::vector<std::string>{"zweite\r\n"});
  EXPECT_EQ(record::open_record_file<terminal::LockedAppendFile>(path).reason,
            "Das ist eine symbolische Verknüpfung.");
  ASSERT_EQ(std::remove(path.c_str()), 0);
  ASSERT_EQ(std::rename(own_file.c_str(), path.c_str()), 0);
  EXPECT_TRUE(record.retry());
  EXPECT_EQ(contents(), std::string(record::kFileStart) + "erste\r\nzweite\r\n");
}

// A class folder: its group may write it, and files made in it take its group.
class ClassFolderTest : public LockedAppendFileTest {
 protected:
  ClassFolderTest() : folder(dir() + "/klasse"), record_path(folder + "/ergebnisse.csv") {}
  ~ClassFolderTest() override {
    std::remove(record_path.c_str());
    rmdir(folder.c_str());
  }

  // Appends one line as a run does, in a child with `umask` (and, when
  // `uid` is given, as that user in group `gid` alone); true when written.
  bool append_as(mode_t mask, const std::string& line, uid_t uid = 0, gid_t gid = 0) const {
    const pid_t pid = fork();
    if (pid == 0) {
      if (uid != 0 && (setgroups(1, &gid) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(2);
      umask(mask);
      record::Opening opening = record::open_record_file<terminal::LockedAppendFile>(record_path);
      _exit(opening.file != nullptr && opening.file->append(record::kFileStart, line) ? 0 : 1);
    }
    int status = -1;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

  [[nodiscard]] mode_t record_mode() const {
    struct stat status {};
    stat(record_path.c_str(), &status);
    return status.st_mode & 07777;
  }

  const std::string folder;
  const std::string record_path;
};

TEST_F(ClassFolderTest, ARecordMadeInAFolderItsGroupMayWriteIsWritableByThatGroup) {
  const struct {
    mode_t folder_mode;
    mode_t umask;
    mode_t record_mode;
  } table[] = {
      {02770, 022, 0664},  // the class folder, a usual umask: the group may add lines
      {02770, 077, 0660},  // a strict umask: still the group's, never the world's
      {02775, 002, 0664}, {0755, 022, 0644},  // a folder of one's own: as the umask says
      {0777, 022, 0664},  // the world may write the folder, but a record is never the world's
  };
  for (const auto& c : table) {
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(chmod(folder.c_str(), c.folder_mode), 0);
    EXPECT_TRUE(append_as(c.umask, "erste\r\n"));
    EXPECT_EQ(record_mode(), c.record_mode) << std::oct << c.folder_mode << " " << c.umask;
    ASSERT_EQ(std::remove(record_path.c_str()), 0);
    ASSERT_EQ(rmdir(folder.c_str()), 0);
  }
}

TEST_F(ClassFolderTest, TwoPupilsOfTheClassGroupBothAppendWithTheirOwnLogins) {
  if (geteuid() != 0) GTEST_SKIP() << "two logins need root to become them";
  constexpr gid_t kClass = 61000;
  constexpr uid_t kFirstPupil = 61001;
  constexpr uid_t kSecondPupil = 61002;
  ASSERT_EQ(chmod(dir().c_str(), 0711), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ASSERT_EQ(chown(folder.c_str(), 0, kClass), 0);
  ASSERT_EQ(chmod(folder.c_str(), 02770), 0);
  EXPECT_TRUE(append_as(022, "erste\r\n", kFirstPupil, kClass));
  EXPECT_TRUE(append_as(022, "zweite\r\n", kSecondPupil, kClass));
  // Someone outside the class may not.
  EXPECT_FALSE(append_as(022, "fremde\r\n", kSecondPupil + 1, kClass + 1));
  EXPECT_EQ(file_contents(record_path), std::string(record::kFileStart) + "erste\r\nzweite\r\n");
}

}  // namespace
