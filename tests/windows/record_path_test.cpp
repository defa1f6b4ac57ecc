#include <gtest/gtest.h>

#include <string>

#include "windows/file_error_text.h"
#include "windows/locked_append_file.h"
#include "windows/login_name.h"
#include "windows/text_output.h"
#include "windows/utf8_command_line.h"
#include "windows/win32.h"

namespace windows {
namespace {

std::string temp_folder() {
  std::wstring folder(MAX_PATH + 1, L'\0');
  folder.resize(GetTempPathW(MAX_PATH, folder.data()));
  return utf8_from_wide(folder);
}

// The variable comes as UTF-16, not through the ANSI code page that has no ł.
TEST(RecordPathTest, TheVariableKeepsLettersOutsideTheAnsiCodePage) {
  const std::wstring name = L"PROZENT_TEST_PFAD";
  ASSERT_TRUE(SetEnvironmentVariableW(name.c_str(), L"Z:\\7b\\\x0142\xF3\x64\x17A\\x.csv"));
  EXPECT_EQ(utf8_variable("PROZENT_TEST_PFAD"), "Z:\\7b\\łódź\\x.csv");
  SetEnvironmentVariableW(name.c_str(), nullptr);
  EXPECT_EQ(utf8_variable("PROZENT_TEST_PFAD"), "");
}

TEST(RecordPathTest, TheLoginNameIsTheLoggedOnUsers) {
  std::wstring name(256 + 1, L'\0');
  DWORD size = static_cast<DWORD>(name.size());
  ASSERT_TRUE(GetUserNameW(name.data(), &size));
  name.resize(size - 1);
  EXPECT_FALSE(login_name().empty());
  EXPECT_EQ(login_name(), utf8_from_wide(name));
}

// Paths a teacher can get wrong, each refused in German.
TEST(RecordPathTest, APathThatCannotTakeTheRecordIsRefusedInGerman) {
  const std::string folder = temp_folder();
  const struct {
    std::string path;
    std::string reason;
  } table[] = {
      {folder + "nirgends\\x.csv", "Das Verzeichnis gibt es nicht."},
      {folder, "Keine Berechtigung zum Schreiben, oder es ist ein Verzeichnis."},
      {folder + "a<b.csv", "Der Pfad enthält Zeichen, die kein Dateiname haben darf."},
  };
  for (const auto& c : table) {
    std::string reason;
    EXPECT_FALSE(LockedAppendFile::open(c.path, reason)) << c.path;
    EXPECT_EQ(reason, c.reason) << c.path;
  }
  // Wine reports a name too long as a path not found; Windows has a code of its own.
  EXPECT_EQ(file_error_text(ERROR_FILENAME_EXCED_RANGE),
            "Der Pfad oder ein Name darin ist zu lang.");
  EXPECT_EQ(file_error_text(ERROR_DISK_FULL), "Kein Platz mehr auf dem Datenträger.");
  EXPECT_EQ(file_error_text(4242), "Systemfehler 4242.");
}

}  // namespace
}  // namespace windows
