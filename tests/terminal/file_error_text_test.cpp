/*
 * Checks that file errors reach the user as German sentences. A fixture makes a fresh temporary
 * directory, and the table test opens a record file at each awkward path in it through the
 * locked-append opener, then compares the refusal reason. A second test passes error numbers
 * straight to the text function.
 */
#include "terminal/file_error_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "record/record_file.h"
#include "terminal/locked_append_file.h"

namespace {

class FileErrorTextTest : public testing::Test {
 protected:
  FileErrorTextTest() {
    std::string pattern = testing::TempDir() + "prozent_errors_XXXXXX";
    // mkdtemp fills in the XXXXXX inside pattern's own buffer, so on success pattern holds the
    // created directory's name; on failure dir is left empty.
    dir = mkdtemp(pattern.data()) != nullptr ? pattern : "";
  }
  ~FileErrorTextTest() override {
    // Removes every entry the table test can create, including the file inside zu before zu
    // itself, because rmdir only removes an empty directory.
    for (const char* name : {"/datei", "/schleife", "/kreis", "/zu/x.csv"}) {
      std::remove((dir + name).c_str());
    }
    rmdir((dir + "/zu").c_str());
    rmdir(dir.c_str());
  }

  std::string dir;
};

// The paths a teacher can get wrong, each refused in German rather than in
// the system's English.
TEST_F(FileErrorTextTest, APathThatCannotTakeTheRecordIsRefusedInGerman) {
  std::ofstream(dir + "/datei") << "x";
  // The two links point at each other, so resolving either one never reaches a file.
  ASSERT_EQ(symlink("kreis", (dir + "/schleife").c_str()), 0);
  ASSERT_EQ(symlink("schleife", (dir + "/kreis").c_str()), 0);
  // Mode 0500 lets the owner list and enter zu but not create files in it.
  ASSERT_EQ(mkdir((dir + "/zu").c_str(), 0500), 0);
  const struct {
    std::string path;
    std::string reason;
  } table[] = {
      {dir + "/nirgends/x.csv", "Das Verzeichnis gibt es nicht."},
      {dir + "/" + std::string(300, 'x') + ".csv", "Der Pfad oder ein Name darin ist zu lang."},
      {dir + "/datei/x.csv", "Ein Teil des Pfads ist eine Datei, kein Verzeichnis."},
      {dir + "/schleife", "Das ist eine symbolische Verknüpfung."},
      {dir, "Das ist ein Verzeichnis."},
      // root may write anywhere: the row holds only for others.
      {dir + "/zu/x.csv", geteuid() == 0 ? "" : "Keine Berechtigung zum Schreiben."},
  };
  // Each row's path is really opened; streaming the path into the message names the row that
  // failed.
  for (const auto& c : table) {
    const record::Opening opening = record::open_record_file<terminal::LockedAppendFile>(c.path);
    EXPECT_EQ(opening.reason, c.reason) << c.path;
  }
}

TEST(FileErrorText, AnErrorWithoutWordsOfItsOwnIsNamedByItsNumber) {
  // EDOM serves as an error with no sentence of its own, so only the prefix with its number is
  // checked.
  EXPECT_TRUE(terminal::file_error_text(EDOM).starts_with("Systemfehler " + std::to_string(EDOM)))
      << terminal::file_error_text(EDOM);
  EXPECT_EQ(terminal::file_error_text(ENOSPC), "Kein Platz mehr auf dem Datenträger.");
  EXPECT_EQ(terminal::file_error_text(EDQUOT),
            "Der erlaubte Speicherplatz (Quota) ist aufgebraucht.");
}

}  // namespace
