/*
 * Tests LockedAppendFile behind record::Record on Windows only. Eight worker processes, released
 * together by one named event, append at once; the file must end up with one start and every
 * writer's lines whole and in order. The other two tests take the file away, first by putting a
 * directory at its path and then by holding its lock on another handle. The line that could not be
 * written must stay unwritten, go into a file beside the record if asked, and be written on retry
 * once the file is usable again.
 */
#if defined(_WIN32)

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "appended_lines.h"
#include "record/csv_line.h"
#include "record/record.h"
#include "record/record_file.h"
#include "windows/locked_append_file.h"
#include "windows/win32.h"

namespace {

// Reading in binary keeps each CRLF, so the contents can be compared byte for byte.
std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// GetTempPathA's result already ends in a separator. The process id in the name keeps runs of the
// test at the same time from sharing a file.
std::string temp_path(const char* name) {
  char dir[MAX_PATH + 1] = {};
  GetTempPathA(MAX_PATH, dir);
  return std::string(dir) + name + std::to_string(GetCurrentProcessId()) + ".csv";
}

// append_worker.exe beside this program.
std::string worker_path() {
  char self[MAX_PATH + 1] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string path(self);
  // If no separator is found, find_last_of gives npos, and npos + 1 wraps to 0. The result is then
  // just append_worker.exe.
  return path.substr(0, path.find_last_of("\\/") + 1) + "append_worker.exe";
}

TEST(WindowsRecordFileTest, SeveralProgramsAppendingAtOnceLeaveWholeLinesAndOneHeader) {
  constexpr int kWriters = 8;
  constexpr int kLines = 50;
  const std::string path = temp_path("prozent_record_");
  DeleteFileA(path.c_str());
  const std::string event_name = "prozent_record_go_" + std::to_string(GetCurrentProcessId());
  // The event is manual-reset and starts unset. One SetEvent therefore releases every waiting
  // worker, and it stays set for any worker that opens it later.
  HANDLE go = CreateEventA(nullptr, TRUE, FALSE, event_name.c_str());
  ASSERT_NE(go, nullptr);
  std::vector<HANDLE> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    // The worker's arguments are FILE WRITER LINES EVENT. The executable and record paths are
    // quoted so that spaces in them survive.
    std::string command = "\"" + worker_path() + "\" \"" + path + "\" " + std::to_string(writer) +
                          " " + std::to_string(kLines) + " " + event_name;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessA may write into the command line, so it is given the string's writable buffer.
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << GetLastError();
    CloseHandle(process.hThread);
    writers.push_back(process.hProcess);
  }
  SetEvent(go);  // all begin together
  // The call waits for all workers to end, for up to 120 seconds. WAIT_OBJECT_0 means every
  // process ended in time.
  ASSERT_EQ(
      WaitForMultipleObjects(static_cast<DWORD>(writers.size()), writers.data(), TRUE, 120'000),
      WAIT_OBJECT_0);
  for (HANDLE writer : writers) {
    // The code is preset to 99, so a failed GetExitCodeProcess also shows as non-zero. The worker
    // returns 0 only when all of its lines were written.
    DWORD code = 99;
    GetExitCodeProcess(writer, &code);
    EXPECT_EQ(code, 0U);
    CloseHandle(writer);
  }
  CloseHandle(go);
  // check_appended expects 8 × 50 = 400 lines after one start.
  EXPECT_EQ(check_appended(read_all(path), kWriters, kLines), "");
  DeleteFileA(path.c_str());
}

TEST(WindowsRecordFileTest, AFileReplacedByADirectoryKeepsTheLineUntilTheFileIsBack) {
  const std::string path = temp_path("prozent_moved_");
  DeleteFileA(path.c_str());
  record::Opening opening = record::open_record_file<windows::LockedAppendFile>(path);
  ASSERT_NE(opening.file, nullptr) << opening.reason;
  record::Record record(*opening.file);
  record.add("erste\r\n");
  // After erste has created the file with its start, the file is moved away and a directory takes
  // its path. The next add then fails and keeps zweite.
  ASSERT_TRUE(MoveFileA(path.c_str(), (path + ".away").c_str()));
  ASSERT_TRUE(CreateDirectoryA(path.c_str(), nullptr));
  record.add("zweite\r\n");
  EXPECT_EQ(record.unwritten(), std::vector<std::string>{"zweite\r\n"});
  // Opening the path again gives the directory reason.
  EXPECT_EQ(record::open_record_file<windows::LockedAppendFile>(path).reason,
            "Keine Berechtigung zum Schreiben, oder es ist ein Verzeichnis.");
  ASSERT_TRUE(RemoveDirectoryA(path.c_str()));
  ASSERT_TRUE(MoveFileA((path + ".away").c_str(), path.c_str()));
  // With the file back, retry writes zweite after erste, and the start is not written a second
  // time.
  EXPECT_TRUE(record.retry());
  EXPECT_EQ(read_all(path), std::string(record::kFileStart) + "erste\r\nzweite\r\n");
  // A path under a directory that does not exist gets its own reason.
  EXPECT_EQ(record::open_record_file<windows::LockedAppendFile>(path + "\\nirgends\\x.csv").reason,
            "Das Verzeichnis gibt es nicht.");
  DeleteFileA(path.c_str());
}

TEST(WindowsRecordFileTest, ALockHeldElsewhereKeepsTheLineAndWhatStaysUnwrittenGoesBeside) {
  const std::string path = temp_path("prozent_locked_");
  DeleteFileA(path.c_str());
  record::Opening opening = record::open_record_file<windows::LockedAppendFile>(path);
  ASSERT_NE(opening.file, nullptr) << opening.reason;
  record::Record record(*opening.file);
  record.add("erste\r\n");
  // Another program in the middle of its append: a lock on another handle.
  HANDLE other = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  OVERLAPPED whole{};
  // Sharing read, write and delete keeps this second handle from refusing the record's own access.
  // The zeroed OVERLAPPED places the lock at offset 0, and MAXDWORD twice covers the whole range,
  // so the record's append finds the lock busy.
  ASSERT_TRUE(LockFileEx(other, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole));
  record.add("zweite\r\n");
  EXPECT_EQ(record.unwritten(), std::vector<std::string>{"zweite\r\n"});
  // write_aside puts the start and the unwritten lines into a file next to the record, named
  // stem-nicht-geschrieben-PID.csv. For prozent_locked_1234.csv run as process 1234, this is
  // prozent_locked_1234-nicht-geschrieben-1234.csv.
  const std::string aside = record.write_aside();
  const std::string stem = path.substr(0, path.size() - 4);  // without .csv
  EXPECT_EQ(aside, stem + "-nicht-geschrieben-" + std::to_string(GetCurrentProcessId()) + ".csv");
  EXPECT_EQ(read_all(aside), std::string(record::kFileStart) + "zweite\r\n");
  OVERLAPPED unlock{};
  // The unlock must name the same offset and range as the lock.
  UnlockFileEx(other, 0, MAXDWORD, MAXDWORD, &unlock);
  CloseHandle(other);
  // Writing aside did not drop zweite from the record, so once the lock is released, retry still
  // writes it into the record file.
  EXPECT_TRUE(record.retry());
  EXPECT_EQ(read_all(path), std::string(record::kFileStart) + "erste\r\nzweite\r\n");
  DeleteFileA(aside.c_str());
  DeleteFileA(path.c_str());
}

}  // namespace

#endif
