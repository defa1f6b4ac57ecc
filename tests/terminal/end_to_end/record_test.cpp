#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/program_in_terminal.h"
#include "harness/task_on_screen.h"
#include "program_under_test.h"

namespace {

using terminal_test::ProgramInTerminal;
using terminal_test::task_on_screen;
using terminal_test::typed_answer;

constexpr std::chrono::milliseconds kScreenMs{10'000};  // generous: the machine may be busy

class RecordEndToEndTest : public testing::Test {
 protected:
  RecordEndToEndTest() {
    std::string pattern = testing::TempDir() + "prozent_e2e_XXXXXX";
    dir = mkdtemp(pattern.data()) != nullptr ? pattern : "";
    path = dir + "/ergebnisse.csv";
  }
  ~RecordEndToEndTest() override {
    unsetenv("PROZENT_PROTOKOLL");
    rmdir(path.c_str());
    std::remove(path.c_str());
    std::remove((path + ".weg").c_str());
    rmdir(dir.c_str());
  }

  static std::string read_all(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }

  static int exit_status(ProgramInTerminal& program) {
    const auto end = program.wait_for_end(kScreenMs);
    if (!end || !WIFEXITED(end->wait_status)) return -1;
    return WEXITSTATUS(end->wait_status);
  }

  // One series of one task answered right, up to the j/n question.
  static void work_one_task(ProgramInTerminal& program) {
    ASSERT_TRUE(program.wait_for("Wieviel Aufgaben möchtest Du lösen ?", kScreenMs))
        << program.screen().text();
    program.type("1\r");
    ASSERT_TRUE(program.wait_for("Mein Ergebnis in kg:", kScreenMs)) << program.screen().text();
    program.type(typed_answer(task_on_screen(program.screen())));
    ASSERT_TRUE(program.wait_for("Arbeitszeit:", kScreenMs)) << program.screen().text();
  }

  // Whoever runs the tests, as the record should name them.
  static std::string login() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? entry->pw_name : std::to_string(getuid());
  }

  std::string dir;
  std::string path;
};

TEST_F(RecordEndToEndTest, AFileThatCannotBeOpenedStopsTheLessonBeforeItStarts) {
  ProgramInTerminal missing({program_under_test(), "--protokoll", dir + "/nirgends/x.csv"});
  EXPECT_EQ(exit_status(missing), 2);
  EXPECT_TRUE(missing.screen().shows("nirgends/x.csv\" lässt sich")) << missing.screen().text();
  EXPECT_TRUE(missing.screen().shows("Das Verzeichnis gibt es nicht.")) << missing.screen().text();
  EXPECT_FALSE(missing.screen().shows("Vorname"));

  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  setenv("PROZENT_PROTOKOLL", path.c_str(), 1);
  ProgramInTerminal directory(program_under_test());
  EXPECT_EQ(exit_status(directory), 2);
  EXPECT_TRUE(directory.screen().shows("Das ist ein Verzeichnis.")) << directory.screen().text();
}

// A file of the first version's header gets no lines in the new columns;
// the teacher's old file stays as it was.
TEST_F(RecordEndToEndTest, AFileOfAnOlderHeaderIsRefusedAndLeftAsItWas) {
  const std::string old_file =
      "\xEF\xBB\xBF"
      "Datum;Beginn;Uhrzeit;Vorname;Serie;Aufgaben;Richtig;Falsch;Punkte;Arbeitszeit;Ausgabe;"
      "Version\r\n"
      "2025-09-01;10:00:00;10:00:13;Jörg;1;2;1;1;5;13;Terminal;1.0.0\r\n";
  std::ofstream(path, std::ios::binary) << old_file;
  ProgramInTerminal program({program_under_test(), "--protokoll", path});
  EXPECT_EQ(exit_status(program), 2);
  EXPECT_TRUE(program.screen().shows("nicht die Kopfzeile dieser Version"))
      << program.screen().text();
  EXPECT_FALSE(program.screen().shows("Vorname"));
  EXPECT_EQ(read_all(path), old_file);
}

TEST_F(RecordEndToEndTest, AWriteThatFailsMidLessonEndsWithStatusThreeAndTheKeptLine) {
  ProgramInTerminal program({program_under_test(), "--protokoll=" + path});
  ASSERT_TRUE(program.wait_for("Vorname:", kScreenMs)) << program.screen().text();
  program.type("Anna\r");
  ASSERT_TRUE(program.wait_for("Weiter mit <ENTER>", kScreenMs)) << program.screen().text();
  program.type("\r");
  work_one_task(program);
  // The line is in the file once the evaluation shows.
  const std::string first = read_all(path);
  EXPECT_TRUE(
      first.starts_with("\xEF\xBB\xBF"
                        "Datum;Beginn;Uhrzeit;Vorname;"))
      << first;
  EXPECT_NE(first.find(";Anna;" + login() + ";1;1;1;0;10;"), std::string::npos) << first;

  // The teacher's file goes, and a directory takes its name.
  ASSERT_EQ(std::rename(path.c_str(), (path + ".weg").c_str()), 0);
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  program.type("j");
  work_one_task(program);
  program.type("n");
  ASSERT_TRUE(program.wait_for("bis zum nächsten Mal.", kScreenMs)) << program.screen().text();
  EXPECT_EQ(exit_status(program), 3);
  EXPECT_TRUE(program.screen().shows("prozent: 1 Ergebnis konnte nicht in das Protokoll"))
      << program.screen().text();
  EXPECT_TRUE(program.screen().shows(";Anna;" + login() + ";2;2;2;0;10;"))
      << program.screen().text();
  EXPECT_EQ(read_all(path + ".weg"), first);
}

}  // namespace
