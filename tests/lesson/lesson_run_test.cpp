/*
 * Runs whole lessons on the paced test platform and checks what the pupil sees and when: the
 * farewell cascade and its timing, a long name in the last goodbye line, keys typed ahead against
 * keys given at each prompt, where the hint shows across several series, and which kind of input
 * each prompt asks for. Each test fills the fixture's script with a name, series of task answers
 * and keys, then calls run(). Afterwards it inspects what the platform recorded: the last frame
 * showing some text, the screen captured at each ask, the alert tally and the clock, which the
 * fixture starts at 10:00:00.000.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "lesson_test.h"

namespace {

using test_support::ExpectedScreen;
using test_support::right_answer;
using test_support::screen_is;
using test_support::wrong_answer;

using LessonRunTest = LessonTest;

// One right answer, then n at the j/n question after the series, takes the lesson straight to its
// farewell and end.
TEST_F(LessonRunTest, FarewellCascadesTheNameThenPlaysThreeToneSequencesAndEnds) {
  script.name("Anna").series({right_answer(11, 36)}).keys("n");
  const test_support::LessonRun result = run();
  // Asserted rather than expected, since the frame, alert and clock checks below only mean
  // something once the farewell has run through.
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.exit_status, 0);

  // The frame that first adds the date line is the cascade's finished picture; the frame shown at
  // the very end is the cleared screen checked below.
  const test_support::Frame* last_update =
      test_support::last_frame_showing(platform, "Last Update");
  ASSERT_NE(last_update, nullptr);
  // Rows 5 to 21 hold seventeen copies of the goodbye, each one column further right, from 9 to 25
  // leading blanks; colour(3, 24, 24, 'e') marks the 24 cells of the date row from column 3 on.
  EXPECT_TRUE(screen_is(last_update->grid,
                        test_support::lesson_screen()
                            .text({
                                "",
                                "",
                                "",
                                "",
                                "         Tschüss ,Anna  bis zum nächsten Mal.",
                                "          Tschüss ,Anna  bis zum nächsten Mal.",
                                "           Tschüss ,Anna  bis zum nächsten Mal.",
                                "            Tschüss ,Anna  bis zum nächsten Mal.",
                                "             Tschüss ,Anna  bis zum nächsten Mal.",
                                "              Tschüss ,Anna  bis zum nächsten Mal.",
                                "               Tschüss ,Anna  bis zum nächsten Mal.",
                                "                Tschüss ,Anna  bis zum nächsten Mal.",
                                "                 Tschüss ,Anna  bis zum nächsten Mal.",
                                "                  Tschüss ,Anna  bis zum nächsten Mal.",
                                "                   Tschüss ,Anna  bis zum nächsten Mal.",
                                "                    Tschüss ,Anna  bis zum nächsten Mal.",
                                "                     Tschüss ,Anna  bis zum nächsten Mal.",
                                "                      Tschüss ,Anna  bis zum nächsten Mal.",
                                "                       Tschüss ,Anna  bis zum nächsten Mal.",
                                "                        Tschüss ,Anna  bis zum nächsten Mal.",
                                "                         Tschüss ,Anna  bis zum nächsten Mal.",
                                "",
                                "",
                                "   Last Update: 26.09.2009",
                            })
                            .fill(3, 2, 77, 25, 'm')
                            .colour(3, 24, 24, 'e')
                            .cursor(3, 25)
                            .build()));
  // The last clear keeps the light grey of the date line, on magenta.
  EXPECT_TRUE(
      screen_is(platform.shown(),
                test_support::lesson_screen().fill(3, 2, 77, 25, 'e').cursor(3, 2).build()));
  // alerts() is the tally for the whole run, so a beep added anywhere earlier in the lesson would
  // change this count too.
  EXPECT_EQ(platform.alerts(), 12);
  // Cascade 340 ms, pauses 20 ms, tones 2790 ms after the answer n.
  EXPECT_EQ(platform.now_ms() - platform.asked().back().at_ms, 3150u);
}

// Fifteen characters is as much of a name as the greeting keeps, and row 21 is the most indented
// goodbye line, with 25 blanks in front.
TEST_F(LessonRunTest, NameOfFifteenCharactersFitsTheLastGoodbyeLine) {
  script.name("Hannelore-Maria").series({right_answer(11, 36)}).keys("n");
  ASSERT_TRUE(run().finished);
  const test_support::Frame* last_update =
      test_support::last_frame_showing(platform, "Last Update");
  ASSERT_NE(last_update, nullptr);
  // row() drops trailing blanks, so equality also shows that nothing follows "Mal." on that row.
  EXPECT_EQ(row(last_update->grid, 21),
            std::string(25, ' ') + "Tschüss ,Hannelore-Maria  bis zum nächsten Mal.");
}

// The same lesson runs twice: once on its own platform with every key queued before the start,
// once through the script that answers at each prompt.
TEST_F(LessonRunTest, KeysTypedAheadGiveTheSameLessonAsKeysTypedWhenAsked) {
  test_support::PacedPlatform ahead;
  ahead.set_local_time({10, 0, 0, 0});
  // Each seed fixes the next task, so both runs get task 11/36 and then 16/36, matching the
  // script's right_answer and wrong_answer below.
  ahead.seed_next_task(test_support::seed_for(11, 36));
  ahead.seed_next_task(test_support::seed_for(16, 36));
  // Name, Enter, count 2, the right result 327.27 (36 / 11 * 100 to two places), a wrong 1, Enter
  // at the key prompt a wrong answer brings, and n to end.
  ahead.type("Anna\n\n2\n327.27\n1\n\nn");
  // The fixture's run() is bound to its own platform, so the second platform goes through
  // run_lesson directly.
  ASSERT_TRUE(test_support::run_lesson(ahead, lesson::run).finished);

  script.name("Anna").series({right_answer(11, 36), wrong_answer(16, 36)}).keys("n");
  ASSERT_TRUE(run().finished);

  // The evaluation as each run left it for the farewell.
  const test_support::Frame* evaluation = test_support::last_frame_showing(ahead, "Arbeitszeit");
  ASSERT_NE(evaluation, nullptr);
  const console::CellGrid& asked =
      test_support::found(test_support::last_frame_showing(platform, "Arbeitszeit"), platform,
                          "Arbeitszeit")
          .grid;
  // The expected screen is built from the scripted run's evaluation grid: its text, its attributes
  // read through the lesson legend, and its cursor, so both screens must agree cell for cell.
  EXPECT_TRUE(screen_is(
      evaluation->grid,
      ExpectedScreen{
          .text = test_support::text_lines(asked),
          .attributes = test_support::attribute_lines(asked, test_support::lesson_legend()),
          .legend = test_support::lesson_legend(),
          .cursor = std::pair{asked.cursor_x(), asked.cursor_y()},
      }));
  // Equal clocks show that keys typed ahead skip none of the pauses or animations.
  EXPECT_EQ(ahead.now_ms(), platform.now_ms());
}

TEST_F(LessonRunTest, HintReturnsWithEveryFifthTaskAfterTheTwentiethAcrossSeries) {
  const std::vector<test_support::TaskScript> ten(10, right_answer(11, 36));
  // Three series of 10, 10 and 2 tasks, each right; j starts another series, n ends the lesson.
  script.name("Anna").series(ten).keys("j").series(ten).keys("j");
  script.series({right_answer(11, 36), right_answer(11, 36)}).keys("n");
  ASSERT_TRUE(run().finished);
  // Compares row 4 of the screen captured when that ask began, without trailing blanks, so a hint
  // line longer than the bare label would not count.
  const auto hint_at_ask = [this](std::size_t ask) {
    return row(platform.asked()[ask].grid, 4) == "    Hinweis:";
  };
  // Asks: name, Enter, count, 10 tasks, j, count, 10 tasks, j, count, tasks 21 and 22.
  EXPECT_TRUE(hint_at_ask(3));
  EXPECT_TRUE(hint_at_ask(15));
  EXPECT_TRUE(hint_at_ask(27));
  EXPECT_FALSE(hint_at_ask(28));
}

}  // namespace

// Each prompt tells the platform what it reads, so a tablet can offer a
// keyboard that suits it; the screen at the prompt shows which prompt it is.
TEST_F(LessonRunTest, EveryPromptSaysWhatItReads) {
  using Kind = console::InputKind;
  // The expected list shows the order: "zwei" arrives at the first count prompt, is refused, and
  // the count is asked again; the wrong first answer brings an extra key prompt before the next
  // task.
  script.name("Anna").line("zwei").series({wrong_answer(16, 36), right_answer(11, 36)}).keys("n");
  ASSERT_TRUE(run().finished);

  struct Prompt {
    Kind kind;
    std::string shows;
  };
  // Eight asks in the order they happen, each with the kind the platform was told to read and a
  // text that identifies that prompt's screen.
  const std::vector<Prompt> expected = {
      {Kind::kText, "Vorname:"},
      {Kind::kKey, "Weiter mit <ENTER>"},
      {Kind::kWholeNumber, "Wieviel Aufgaben"},
      {Kind::kWholeNumber, "Wieviel Aufgaben"},  // "zwei" is no number: asked again
      {Kind::kDecimalNumber, "Mein Ergebnis in kg:"},
      {Kind::kKey, "<ENTER> - Taste"},
      {Kind::kDecimalNumber, "Mein Ergebnis in kg:"},
      {Kind::kKey, "Gib entweder ein  j  oder ein  n  ein !"},
  };
  // Asserted first, so the indexing in the loop below stays within both vectors.
  ASSERT_EQ(platform.asked_kinds().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // Tags every failure inside this pass with the prompt's index.
    SCOPED_TRACE(i);
    EXPECT_EQ(platform.asked_kinds()[i], expected[i].kind);
    const std::vector<std::string> rows = test_support::text_lines(platform.asked()[i].grid);
    // Prompts sit on different rows, so any row may hold the text; on failure the whole captured
    // grid is dumped.
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const std::string& row) {
      return row.find(expected[i].shows) != std::string::npos;
    })) << test_support::dump(platform.asked()[i].grid);
  }
}
