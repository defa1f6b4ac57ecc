#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <termios.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "escape/palette.h"
#include "harness/program_in_terminal.h"
#include "harness/task_on_screen.h"

namespace {

using terminal_test::ProgramInTerminal;
using terminal_test::ShownTask;
using terminal_test::task_on_screen;
using terminal_test::typed_answer;

// wine starts slowly on a busy machine, and its console redraws late.
constexpr std::chrono::milliseconds kStart{120'000};
constexpr std::chrono::milliseconds kScreen{30'000};

std::string windows_exe() {
  const char* exe = std::getenv("PROZENT_WINDOWS_EXE");
  return exe != nullptr ? exe : "";
}

std::unique_ptr<ProgramInTerminal> start_under_wine(std::vector<std::string> arguments = {}) {
  std::vector<std::string> command{PROZENT_WINE_RUN, windows_exe()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return std::make_unique<ProgramInTerminal>(command, 80, 25);
}

// Whether a cell shows a PC colour: wine's console draws the 16 colours as
// the terminal's own 16, a console that takes escape sequences gets them as
// 24-bit colours.
bool is_pc_colour(int index, escape::Rgb rgb, int pc_colour) {
  if (index >= 0) return index == escape::ansi_colour(pc_colour);
  return rgb == escape::kPcPalette[static_cast<std::size_t>(pc_colour)];
}
bool background_is(const ProgramInTerminal& program, int x, int y, int pc_colour) {
  const auto& screen = program.screen();
  return is_pc_colour(screen.background_index(x, y), screen.background_rgb(x, y), pc_colour);
}
bool foreground_is(const ProgramInTerminal& program, int x, int y, int pc_colour) {
  const auto& screen = program.screen();
  return is_pc_colour(screen.foreground_index(x, y), screen.foreground_rgb(x, y), pc_colour);
}

// From the greeting, whose Enter it presses, to the first task of a series of `count`.
void begin_series(ProgramInTerminal& program, const char* count) {
  ASSERT_TRUE(program.wait_for("Weiter mit <ENTER>", kScreen)) << program.screen().text();
  program.type("\r");
  ASSERT_TRUE(program.wait_for("Wieviel Aufgaben möchtest Du lösen ?", kScreen))
      << program.screen().text();
  program.type(std::string(count) + "\r");
  ASSERT_TRUE(program.wait_for("Mein Ergebnis in kg:", kScreen)) << program.screen().text();
}

class LessonUnderWineTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(windows_exe().empty()) << "PROZENT_WINDOWS_EXE names no program";
  }
};

TEST_F(LessonUnderWineTest, APupilWorksASeriesAndLeaves) {
  const auto program = start_under_wine();
  ASSERT_TRUE(program->wait_for("Vorname:", kStart)) << program->screen().text();
  ASSERT_TRUE(program->wait_for_key_reading(kScreen));
  EXPECT_TRUE(background_is(*program, 40, 12, 3)) << "the cyan main window";
  EXPECT_TRUE(foreground_is(*program, 12, 18, 15)) << "the white prompt";
  EXPECT_TRUE(foreground_is(*program, 29, 8, 4) && background_is(*program, 29, 8, 11))
      << "red on the light cyan that bit 7 gives";
  program->type("Jörg\r");
  ASSERT_TRUE(program->wait_for("Hallo Jörg !", kScreen)) << program->screen().text();
  ASSERT_NO_FATAL_FAILURE(begin_series(*program, "2"));
  program->type(typed_answer(task_on_screen(program->screen())));
  ASSERT_TRUE(program->wait_for("Alles klar, Jörg. Deine Lösung ist richtig.", kScreen))
      << program->screen().text();

  ASSERT_TRUE(program->wait_until_gone("Alles klar", kScreen)) << program->screen().text();
  ASSERT_TRUE(program->wait_for("Mein Ergebnis in kg:", kScreen)) << program->screen().text();
  const ShownTask task = task_on_screen(program->screen());
  program->type(typed_answer(task, 7));
  ASSERT_TRUE(program->wait_for("über Kreuz multiplizieren", kScreen)) << program->screen().text();
  ASSERT_TRUE(program->wait_for("W = " + std::to_string(task.w) + " kg", kScreen))
      << program->screen().text();
  ASSERT_TRUE(program->wait_for("Taste um die Übung fortzusetzen", kScreen))
      << program->screen().text();
  program->type("\r");

  ASSERT_TRUE(program->wait_for("B E W E R T U N G", kScreen)) << program->screen().text();
  ASSERT_TRUE(program->wait_for("Von den 2 Aufgaben waren 1 richtig und 1 falsch.", kScreen))
      << program->screen().text();
  ASSERT_TRUE(program->wait_for("Arbeitszeit:", kScreen)) << program->screen().text();
  program->type("n");

  ASSERT_TRUE(program->wait_for("Tschüss ,Jörg  bis zum nächsten Mal.", kScreen))
      << program->screen().text();
  const auto end = program->wait_for_end(kScreen);
  ASSERT_TRUE(end) << "still running after the farewell";
  EXPECT_EQ(end->shell_status(), 0);
  EXPECT_TRUE(background_is(*program, 40, 12, 5)) << "the farewell's magenta window";
  EXPECT_TRUE(terminal_test::same_settings(program->settings(), program->settings_at_start()))
      << "wine's console gives the terminal back as it found it";
}

TEST_F(LessonUnderWineTest, CtrlCEndsTheLessonAndGivesTheTerminalBack) {
  const auto program = start_under_wine();
  ASSERT_TRUE(program->wait_for("Vorname:", kStart)) << program->screen().text();
  ASSERT_TRUE(program->wait_for_key_reading(kScreen));
  program->type("Ann\x03");
  const auto end = program->wait_for_end(kScreen);
  ASSERT_TRUE(end) << "still running after Ctrl+C";
  ASSERT_TRUE(WIFEXITED(end->wait_status)) << end->wait_status;
  EXPECT_NE(end->shell_status(), 0) << "ended by Ctrl+C, not by the lesson";
  EXPECT_TRUE(terminal_test::same_settings(program->settings(), program->settings_at_start()));
}

// A line the record could not take (a folder in the file's place), then
// Ctrl+C at the j/n question: the run ends through its normal end, and the
// line is in a file beside the record.
TEST_F(LessonUnderWineTest, CtrlCWritesTheKeptLineBesideTheRecord) {
  std::string pattern = testing::TempDir() + "prozent_wine_XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string dir = pattern;
  const std::string path = dir + "/ergebnisse.csv";
  const auto program = start_under_wine({"--protokoll", "Z:" + path});
  ASSERT_TRUE(program->wait_for("Vorname:", kStart)) << program->screen().text();
  ASSERT_TRUE(program->wait_for_key_reading(kScreen));
  program->type("Anna\r");
  ASSERT_TRUE(program->wait_for("Weiter mit <ENTER>", kScreen)) << program->screen().text();
  ASSERT_TRUE(std::filesystem::create_directory(path));  // the record cannot be made
  program->type("\r");
  ASSERT_TRUE(program->wait_for("Wieviel Aufgaben möchtest Du lösen ?", kScreen))
      << program->screen().text();
  program->type("1\r");
  ASSERT_TRUE(program->wait_for("Mein Ergebnis in kg:", kScreen)) << program->screen().text();
  program->type(typed_answer(task_on_screen(program->screen())));
  ASSERT_TRUE(program->wait_for("Arbeitszeit:", kScreen)) << program->screen().text();
  program->drain_for(std::chrono::milliseconds(500));  // the try at the j/n question
  program->type("\x03");
  const auto end = program->wait_for_end(kScreen);
  ASSERT_TRUE(end) << "still running after Ctrl+C";
  EXPECT_NE(end->shell_status(), 0) << "ended by Ctrl+C, not by the lesson";
  std::string kept;
  std::string names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names += entry.path().filename().string() + " ";
    if (entry.path().filename().string().starts_with("ergebnisse-nicht-geschrieben-")) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::ostringstream all;
      all << in.rdbuf();
      kept = all.str();
    }
  }
  EXPECT_TRUE(
      kept.starts_with("\xEF\xBB\xBF"
                       "Datum;"))
      << kept;
  EXPECT_TRUE(std::regex_search(kept, std::regex(";Anna;[^;]+;1;1;1;0;10;"))) << "files: " << names;
  std::filesystem::remove_all(dir);
}

// What a Windows user tries first, answered with what holds on Windows.
TEST_F(LessonUnderWineTest, SlashQuestionMarkShowsTheWindowsHelp) {
  const auto program = start_under_wine({"/?"});
  // The help is longer than the screen: its first lines have scrolled away.
  ASSERT_TRUE(program->wait_for("stehen nach dem Ende auf der Standardfehlerausgabe", kStart))
      << program->screen().text();
  for (const char* windows_only : {"Alt+0228 gibt ein o mit Tilde, nicht ä", "/?, -h, --help"}) {
    EXPECT_NE(program->screen().text().find(windows_only), std::string::npos) << windows_only;
  }
  const auto end = program->wait_for_end(kScreen);
  ASSERT_TRUE(end) << "still running after the help";
  ASSERT_TRUE(WIFEXITED(end->wait_status)) << end->wait_status;
  EXPECT_EQ(end->shell_status(), 0);
  EXPECT_EQ(program->screen().text().find("Strg+Z"), std::string::npos);
}

// Under wine from a terminal, as after a double-click on Windows, no other
// process shares the console: a message that ends the run stays on screen
// until a key, rather than closing with the window.
TEST_F(LessonUnderWineTest, AnErrorOnAWindowOfItsOwnWaitsForAKey) {
  const struct {
    const char* how;
    std::vector<std::string> arguments;
    const char* message;
  } table[] = {
      {"a record file that cannot be opened",
       {"--protokoll", "Z:\\nicht\\vorhanden\\protokoll.csv"},
       "protokoll.csv"},
      {"an unknown option", {"--gibt-es-nicht"}, "unbekannte Option"},
  };
  for (const auto& c : table) {
    const auto program = start_under_wine(c.arguments);
    ASSERT_TRUE(program->wait_for(c.message, kStart)) << c.how << program->screen().text();
    ASSERT_TRUE(program->wait_for("Eine beliebige Taste schließt das Fenster.", kScreen))
        << c.how << program->screen().text();
    program->type("x");
    const auto end = program->wait_for_end(kScreen);
    ASSERT_TRUE(end) << c.how << ": still waiting after a key";
    EXPECT_EQ(end->shell_status(), 2) << c.how;
  }
}

// A folder whose name no ANSI code page holds, as wine's Z: drive shows the
// host's /: the path for prozent.exe.
std::string windows_path(std::string host_path) {
  for (char& c : host_path) c = c == '/' ? '\\' : c;
  return "Z:" + host_path;
}

// The record's path comes as UTF-16 from the command line and from the
// variable: no letter of "łódź" is lost to the ANSI code page.
TEST_F(LessonUnderWineTest, ARecordPathOutsideTheAnsiCodePageIsTakenAsTyped) {
  std::string pattern = testing::TempDir() + "prozent_wine_XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string folder = pattern + "/łódź";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  const std::string file = folder + "/Ergebnisse.csv";

  const auto program = start_under_wine({"--protokoll", windows_path(file)});
  ASSERT_TRUE(program->wait_for("Vorname:", kStart)) << program->screen().text();
  program->type("Anna\r");
  ASSERT_NO_FATAL_FAILURE(begin_series(*program, "1"));
  program->type(typed_answer(task_on_screen(program->screen())));
  ASSERT_TRUE(program->wait_for("Arbeitszeit:", kScreen)) << program->screen().text();
  program->type("n");
  const auto end = program->wait_for_end(kScreen);
  ASSERT_TRUE(end) << "still running after the farewell";
  EXPECT_EQ(end->shell_status(), 0) << program->screen().text();
  std::ostringstream written;
  written << std::ifstream(file, std::ios::binary).rdbuf();
  EXPECT_TRUE(
      written.str().starts_with("\xEF\xBB\xBF"
                                "Datum;"))
      << written.str();
  // A login name (wine's is the host user's), then the evaluation's numbers.
  EXPECT_TRUE(std::regex_search(written.str(), std::regex(";Anna;[^;]+;1;1;1;0;10;")))
      << written.str();

  // The variable, refused for a folder that is not there: the message names
  // the path with all its letters.
  setenv("PROZENT_PROTOKOLL", windows_path(folder + "/fehlt/x.csv").c_str(), 1);
  const auto refused = start_under_wine();
  unsetenv("PROZENT_PROTOKOLL");
  ASSERT_TRUE(refused->wait_for("łódź\\fehlt\\x.csv", kStart)) << refused->screen().text();
  ASSERT_TRUE(refused->wait_for("Eine beliebige Taste", kScreen)) << refused->screen().text();
  refused->type("x");
  const auto refused_end = refused->wait_for_end(kScreen);
  ASSERT_TRUE(refused_end);
  EXPECT_EQ(refused_end->shell_status(), 2);

  std::remove(file.c_str());
  rmdir(folder.c_str());
  rmdir(pattern.c_str());
}

}  // namespace
