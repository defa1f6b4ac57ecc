/*
 * Checks which existing files open_record_file accepts. Only a missing file, an empty one, or one
 * that starts with exactly the current byte-order mark and header is taken; any other start is
 * refused with kOtherHeaderReason. AnyFile answers every system call the template makes and never
 * fails, so the header check is the only thing that can refuse. Each test works on one temporary
 * file whose name holds characters outside the ANSI code pages.
 */
#include "record/file_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "record/csv_line.h"
#include "record/record_file.h"

namespace {

// A system file that opens anywhere: what is left to refuse is the header.
struct AnyFile {
  static std::optional<AnyFile> open(const std::string& /*path*/, std::string& /*reason*/) {
    return AnyFile{};
  }
  // The lock is reported free and the append as done, so no case can fail on locking.
  bool try_append(std::string_view /*start*/, std::string_view /*lines*/, bool& lock_busy) {
    lock_busy = false;
    return true;
  }
  static bool write_new(const std::string& /*path*/, std::string_view /*text*/) { return true; }
  static std::string home_folder() { return {}; }
  static std::uint64_t process_id() { return 0; }
  static std::string read_start(const std::string& path, std::size_t size) {
    // Building the path from a u8string makes the bytes be read as UTF-8. On Windows a narrow
    // std::string path goes through the ANSI code page and would miss the ł and ź in the file
    // name.
    std::ifstream file(std::filesystem::path(std::u8string(path.begin(), path.end())),
                       std::ios::binary);
    std::string start(size, '\0');
    file.read(start.data(), static_cast<std::streamsize>(size));
    // A file shorter than size, or no file at all, gives fewer bytes. The result is cut to what
    // gcount reports, which is empty when there is no file.
    start.resize(static_cast<std::size_t>(file.gcount()));
    return start;
  }
};

class FileFormatTest : public testing::Test {
 protected:
  // A name outside every ANSI code page, as a Windows teacher's folder may have.
  FileFormatTest()
      : path_(std::filesystem::temp_directory_path() /
              std::filesystem::path(u8"prozent_łódź_" + std::u8string(test_name()) + u8".csv")) {
    // A file left over from an earlier run is removed, so no case starts from old contents.
    std::filesystem::remove(path_);
  }
  ~FileFormatTest() override { std::filesystem::remove(path_); }

  static std::u8string test_name() {
    const std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    return {name.begin(), name.end()};
  }

  void write(std::string_view contents) const {
    std::ofstream(path_, std::ios::binary) << contents;
  }
  void remove() const { std::filesystem::remove(path_); }

  [[nodiscard]] std::string path() const {
    // The path's UTF-8 bytes are carried in a std::string, the form the record functions and
    // read_start take.
    const std::u8string utf8 = path_.u8string();
    return {utf8.begin(), utf8.end()};
  }

 private:
  std::filesystem::path path_;
};

TEST_F(FileFormatTest, OnlyAFileOfThisHeaderOrNothingYetTakesLines) {
  const std::string line = "2025-09-01;10:00:00;10:00:13;Jörg;jm;1;2;1;1;5;13;Terminal;2.0\r\n";
  const std::string header(record::kFileStart.substr(3));  // without the byte-order mark
  const struct {
    std::string_view what;
    std::optional<std::string> contents;  // none: no file
    bool other;
  } table[] = {
      {"no file yet", std::nullopt, false},
      {"an empty file", "", false},
      {"this header alone", std::string(record::kFileStart), false},
      {"this header and lines", std::string(record::kFileStart) + line, false},
      {"the first version's header",
       "\xEF\xBB\xBF"
       "Datum;Beginn;Uhrzeit;Vorname;Serie;Aufgaben;Richtig;Falsch;Punkte;Arbeitszeit;Ausgabe;"
       "Version\r\n",
       true},
      {"saved back without the byte-order mark", header + line, true},
      {"saved back with LF", "\xEF\xBB\xBF" + header.substr(0, header.size() - 2) + "\n", true},
      {"cut short in the header", std::string(record::kFileStart.substr(0, 20)), true},
      {"something else", "Name,Punkte\n", true},
  };
  // Each case first removes the file, so a case without contents tests the missing file. The
  // header check reads kFileStart.size() bytes, so 20 bytes of the current start count as another
  // header, while an empty file does not.
  for (const auto& c : table) {
    remove();
    if (c.contents) write(*c.contents);
    EXPECT_EQ(
        record::begins_with_other_header(AnyFile::read_start(path(), record::kFileStart.size())),
        c.other)
        << c.what;
    const record::Opening opening = record::open_record_file<AnyFile>(path());
    // A refused opening has no file and gives the other-header reason; an accepted opening has a
    // file and an empty reason.
    EXPECT_EQ(opening.file == nullptr, c.other) << c.what;
    EXPECT_EQ(opening.reason, c.other ? record::kOtherHeaderReason : "") << c.what;
  }
}

}  // namespace
