#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/lock_holder.h"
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

  // Until the file at `file` holds `text`: the line is written once the
  // evaluation is on the screen.
  static bool wait_for_file_showing(const std::string& file, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + kScreenMs;
    while (read_all(file).find(text) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      usleep(10'000);
    }
    return true;
  }

  // The file the lines never written go to, beside the record.
  [[nodiscard]] std::string aside(const ProgramInTerminal& program) const {
    return dir + "/ergebnisse-nicht-geschrieben-" + std::to_string(program.pid()) + ".csv";
  }

  // Up to the first evaluation, Anna's.
  static void start_and_work_one_task(ProgramInTerminal& program) {
    ASSERT_TRUE(program.wait_for("Vorname:", kScreenMs)) << program.screen().text();
    program.type("Anna\r");
    ASSERT_TRUE(program.wait_for("Weiter mit <ENTER>", kScreenMs)) << program.screen().text();
    program.type("\r");
    work_one_task(program);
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
  start_and_work_one_task(program);
  // The line is in the file once the evaluation shows.
  ASSERT_TRUE(wait_for_file_showing(path, ";Anna;" + login() + ";1;1;1;0;10;"));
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
  // And in a file of their own beside the record, for a window that closes.
  EXPECT_TRUE(program.screen().shows("Sie stehen auch in der Datei")) << program.screen().text();
  const std::string kept = read_all(aside(program));
  EXPECT_TRUE(kept.starts_with(first.substr(0, first.find("\r\n") + 2))) << kept;
  EXPECT_NE(kept.find(";Anna;" + login() + ";2;2;2;0;10;"), std::string::npos) << kept;
  std::remove(aside(program).c_str());
}

TEST_F(RecordEndToEndTest, TheRecordIsNotMadeWhenTheProgramRefusesToStart) {
  terminal_test::TerminalSetting dumb;
  dumb.term = "dumb";
  ProgramInTerminal refused({program_under_test(), "--protokoll", path}, 80, 25, dumb);
  EXPECT_EQ(exit_status(refused), 2);
  EXPECT_TRUE(refused.screen().shows("Cursorsteuerung")) << refused.screen().text();
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

// A line kept while another program holds the lock, and the run ended each
// way it can be: the line is tried once more, and what is still unwritten
// goes to a file beside the record, however the run ends.
TEST_F(RecordEndToEndTest, AKeptLineIsNotLostHoweverTheRunEnds) {
  const struct {
    const char* how;
    int signal;   // 0: the pupil answers n
    bool let_go;  // the lock is let go before the end
  } table[] = {
      {"n", 0, false},
      {"Ctrl+C", SIGINT, false},
      {"kill", SIGTERM, false},
      {"terminal closed", SIGHUP, false},
      {"kill, lock let go", SIGTERM, true},
  };
  for (const auto& c : table) {
    LockHolder other(path);
    ASSERT_TRUE(other.held()) << c.how;
    ProgramInTerminal program({program_under_test(), "--protokoll=" + path});
    start_and_work_one_task(program);
    if (c.let_go) other.let_go();
    if (c.signal == 0) {
      program.type("n");
    } else {
      // Past the try at the j/n question, which finds the lock held.
      program.drain_for(std::chrono::milliseconds(400));
      kill(program.pid(), c.signal);
    }
    const auto end = program.wait_for_end(kScreenMs);
    ASSERT_TRUE(end) << c.how << program.screen().text();
    if (c.signal == 0) {
      EXPECT_TRUE(WIFEXITED(end->wait_status) && WEXITSTATUS(end->wait_status) == 3) << c.how;
    } else {
      EXPECT_TRUE(WIFSIGNALED(end->wait_status) && WTERMSIG(end->wait_status) == c.signal)
          << c.how << " " << end->wait_status;
    }
    const std::string where = c.let_go ? path : aside(program);
    const std::string kept = read_all(where);
    EXPECT_TRUE(
        kept.starts_with("\xEF\xBB\xBF"
                         "Datum;"))
        << c.how << ": " << kept;
    EXPECT_NE(kept.find(";Anna;" + login() + ";1;1;1;0;10;"), std::string::npos)
        << c.how << ": " << kept;
    if (c.let_go) {
      EXPECT_NE(access(aside(program).c_str(), F_OK), 0) << c.how;
    } else {
      EXPECT_EQ(read_all(path), "") << c.how;
      EXPECT_TRUE(program.screen().shows("Sie stehen auch in der Datei")) << c.how;
    }
    std::remove(aside(program).c_str());
    std::remove(path.c_str());
  }
}

}  // namespace
