/*
 * Runs the real program in a terminal of a given size through three whole runs. In the first, a
 * pupil gives a name, asks for two tasks, answers one right and one wrong, reads the evaluation
 * and leaves. In the second, Ctrl+C is typed at the name prompt. In the third, the terminal starts
 * one row too small and is then enlarged. Each key is typed only after wait_for has seen the
 * prompt it answers, and a failed wait stops the test and prints the screen. Both runs that end
 * check how the program ended and that it left the terminal settings as it found them.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <string>

#include "harness/program_in_terminal.h"
#include "harness/task_on_screen.h"
#include "program_under_test.h"

namespace {

using terminal_test::ProgramInTerminal;
using terminal_test::ShownTask;
using terminal_test::task_on_screen;
using terminal_test::typed_answer;

constexpr std::chrono::milliseconds kScreenMs{10'000};  // generous: the machine may be busy

TEST(LessonInTerminalTest, APupilWorksASeriesAndLeaves) {
  ProgramInTerminal program(program_under_test(), 80, 25);
  ASSERT_TRUE(program.wait_for("Vorname:", kScreenMs)) << program.screen().text();
  // A carriage return is what the Enter key sends, so each answer is its text followed by \r.
  program.type("Jörg\r");
  ASSERT_TRUE(program.wait_for("Hallo Jörg !", kScreenMs)) << program.screen().text();
  ASSERT_TRUE(program.wait_for("Weiter mit <ENTER>", kScreenMs)) << program.screen().text();
  program.type("\r");
  ASSERT_TRUE(program.wait_for("Wieviel Aufgaben möchtest Du lösen ?", kScreenMs));
  program.type("2\r");

  ASSERT_TRUE(program.wait_for("Mein Ergebnis in kg:", kScreenMs)) << program.screen().text();
  // The answer is worked out from the task read off the screen, so the confirmation of a right
  // answer must follow.
  program.type(typed_answer(task_on_screen(program.screen())));
  ASSERT_TRUE(program.wait_for("Alles klar, Jörg. Deine Lösung ist richtig.", kScreenMs))
      << program.screen().text();

  // The next task once the confirmation has gone.
  ASSERT_TRUE(program.wait_until_gone("Alles klar", kScreenMs)) << program.screen().text();
  ASSERT_TRUE(program.wait_for("Mein Ergebnis in kg:", kScreenMs)) << program.screen().text();
  // The task is kept because its w is checked in the worked solution below.
  const ShownTask task = task_on_screen(program.screen());
  // With 7 as a second argument the typed answer is not the task's result, which the worked
  // solution that follows bears out.
  program.type(typed_answer(task, 7));
  ASSERT_TRUE(program.wait_for("über Kreuz multiplizieren", kScreenMs)) << program.screen().text();
  ASSERT_TRUE(program.wait_for("W = " + std::to_string(task.w) + " kg", kScreenMs))
      << "the worked solution of this task\n"
      << program.screen().text();
  ASSERT_TRUE(program.wait_for("Taste um die Übung fortzusetzen", kScreenMs))
      << program.screen().text();
  program.type("\r");

  ASSERT_TRUE(program.wait_for("B E W E R T U N G", kScreenMs)) << program.screen().text();
  // One right and one wrong follow from the two answers typed above.
  ASSERT_TRUE(program.wait_for("Von den 2 Aufgaben waren 1 richtig und 1 falsch.", kScreenMs))
      << program.screen().text();
  ASSERT_TRUE(program.wait_for("Arbeitszeit:", kScreenMs)) << program.screen().text();
  // A single key, without Enter, answers the question whether to go on.
  program.type("n");

  ASSERT_TRUE(program.wait_for("Tschüss ,Jörg  bis zum nächsten Mal.", kScreenMs))
      << program.screen().text();
  // wait_for_end is checked before end is dereferenced below.
  const auto end = program.wait_for_end(kScreenMs);
  ASSERT_TRUE(end) << program.screen().text();
  ASSERT_TRUE(WIFEXITED(end->wait_status)) << end->wait_status;
  EXPECT_EQ(WEXITSTATUS(end->wait_status), 0);
  // The last screen, the cleared magenta window, stays; the prompt starts on
  // a clean line below it, which scrolls a terminal of 25 rows by one.
  EXPECT_EQ(program.screen().background_index(40, 12), 127) << "magenta, #AF00AF of 256 colours";
  EXPECT_EQ(program.screen().line(12), "");
  EXPECT_EQ(program.screen().cursor_x(), 1);
  EXPECT_EQ(program.screen().cursor_y(), 25);
  EXPECT_TRUE(program.screen().has_default_colours(1, 25));
  EXPECT_TRUE(terminal_test::same_settings(program.settings(), program.settings_at_start()));
}

TEST(LessonInTerminalTest, CtrlCEndsTheLessonAndRestoresTheTerminal) {
  ProgramInTerminal program(program_under_test(), 80, 25);
  ASSERT_TRUE(program.wait_for("Vorname:", kScreenMs)) << program.screen().text();
  // \x03 is Ctrl+C, typed after the name but before any Enter; the program must die of SIGINT and
  // still leave the settings it found.
  program.type("Ann\x03");
  const auto end = program.wait_for_end(kScreenMs);
  ASSERT_TRUE(end) << program.screen().text();
  ASSERT_TRUE(WIFSIGNALED(end->wait_status)) << end->wait_status;
  EXPECT_EQ(WTERMSIG(end->wait_status), SIGINT);
  EXPECT_TRUE(terminal_test::same_settings(program.settings(), program.settings_at_start()));
}

TEST(LessonInTerminalTest, TooSmallATerminalGetsTheNoticeUntilResized) {
  // 24 rows is one short of the 25 that the notice asks for.
  ProgramInTerminal program(program_under_test(), 80, 24);
  ASSERT_TRUE(program.wait_for("mindestens 80 x 25", kScreenMs)) << program.screen().text();
  program.resize(80, 25);
  ASSERT_TRUE(program.wait_for("Vorname:", kScreenMs)) << program.screen().text();
  // Once the terminal is enlarged, the notice must be gone and the title screen drawn in its
  // place.
  EXPECT_FALSE(program.screen().shows("mindestens"));
  EXPECT_TRUE(program.screen().shows("Formale Aufgaben zur Prozentrechnung ab Kl.7"));
}

}  // namespace
