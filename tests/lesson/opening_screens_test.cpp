/*
 * Checks the screens the lesson shows before its first task: the title box drawn step by step, the
 * name prompt, the greeting box around the pupil's name with its wait for Enter, and keys typed
 * while the title is still being drawn. Each test gives the script only the input needed to reach
 * one stage, so run() returns unfinished while the platform shows the screen waiting for the next
 * input, which screen_is compares cell by cell. Frame searches give the times at which texts first
 * appeared. GreetingTest repeats the greeting check over several names to test how the star border
 * follows the greeting line.
 */
#include <ostream>
#include <string>

#include "lesson_test.h"

namespace {

using test_support::screen_is;

using OpeningScreensTest = LessonTest;

// With no input queued, the lesson stops at the name prompt, the cursor just past "Vorname:".
TEST_F(OpeningScreensTest, TitleBoxWaitsForTheName) {
  EXPECT_FALSE(run().finished);
  // colour(x, y, length, letter) marks the 25 cells of "Typ 3 - Grundwert gesucht" from column 29
  // of row 8 and the 8 cells of "Stufe 03" from column 66 of row 25.
  EXPECT_TRUE(screen_is(
      platform.shown(),
      test_support::lesson_screen()
          .text({
              "",
              "",
              "           **************************************************************",
              "           *                                                            *",
              "           *       Formale Aufgaben zur Prozentrechnung ab Kl.7         *",
              "           *                                                            *",
              "           *                                                            *",
              "           *                Typ 3 - Grundwert gesucht                   *",
              "           *                                                            *",
              "           *                                                            *",
              "           *                                                            *",
              "           **************************************************************",
              "",
              "",
              "",
              "           Gib bitte Deinen Vornamen ein und drücke anschließend <ENTER> !",
              "",
              "           Vorname:",
              "",
              "",
              "",
              "",
              "",
              "",
              "                                                                 Stufe 03",
          })
          .colour(29, 8, 25, 'r')
          .colour(66, 25, 8, 'g')
          .cursor(21, 18)
          .build()));
}

TEST_F(OpeningScreensTest, TitleBoxAppearsRowByRowThenTypeThenLevel) {
  // The result is ignored: with no input the lesson stops at the name prompt after the whole title
  // has been drawn, and by then every frame is recorded.
  run();
  const auto at = [this](const char* text) {
    return test_support::found(test_support::first_frame_showing(platform, text), platform, text)
        .at_ms;
  };
  EXPECT_EQ(at("*       Formale"), 200u);
  EXPECT_EQ(at("Typ 3 - Grundwert gesucht"), 1000u);
  EXPECT_EQ(at("Stufe 03"), 2000u);
}

// A name alone takes the lesson past the title to the greeting, which then waits for Enter.
TEST_F(OpeningScreensTest, GreetingFramesTheNameAndWaitsForEnter) {
  script.line("Anna");
  EXPECT_FALSE(run().finished);
  EXPECT_TRUE(screen_is(platform.shown(),
                        test_support::lesson_screen()
                            .text({
                                "",
                                "",
                                "",
                                "",
                                "       ****************",
                                "       * Hallo Anna ! *",
                                "       ****************",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "",
                                "       Ich stelle Dir einige Grundaufgaben in Mathematik.",
                                "",
                                "       Mache einen sinnvollen Überschlag !",
                                "",
                                "       Nutze den Taschenrechner !",
                                "",
                                "           Viel Erfolg !",
                                "",
                                "",
                                "            Weiter mit <ENTER>",
                            })
                            .colour(12, 24, 21, 'p')
                            .cursor(3, 25)
                            .build()));
}

// One greeting case: the text typed at the name prompt, then the border row and the greeting row
// expected inside the box.
struct Greeting {
  const char* typed;
  const char* border;
  const char* line;
};

// Lets googletest print a failing parameter as the quoted name that was typed.
std::ostream& operator<<(std::ostream& os, const Greeting& r) {
  return os << '"' << r.typed << '"';
}

class GreetingTest : public LessonTest, public testing::WithParamInterface<Greeting> {};

// The box takes rows 5 to 7, indented by 7 blanks; row() trims trailing blanks, so each comparison
// also fixes the row's length.
TEST_P(GreetingTest, BordersAreAsLongAsTheGreetingLine) {
  script.line(GetParam().typed);
  run();
  const std::string indent(7, ' ');
  EXPECT_EQ(row(platform.shown(), 5), indent + GetParam().border);
  EXPECT_EQ(row(platform.shown(), 6), indent + GetParam().line);
  EXPECT_EQ(row(platform.shown(), 7), indent + GetParam().border);
}

// An empty name gives a 12-star box around "* Hallo  ! *", a leading blank stays in the name, and
// a 21-character name is cut to its first 15 characters, giving the same 27-star box as the
// 15-character one.
INSTANTIATE_TEST_SUITE_P(
    Names, GreetingTest,
    testing::Values(Greeting{"", "************", "* Hallo  ! *"},
                    Greeting{" Anna", "*****************", "* Hallo  Anna ! *"},
                    Greeting{"Hannelore-Maria", "***************************",
                             "* Hallo Hannelore-Maria ! *"},
                    Greeting{"Hannelore-Maria-Luise", "***************************",
                             "* Hallo Hannelore-Maria ! *"}));

// Keys typed at 300 ms, while the box is still being drawn, and at 2500 ms are held until their
// prompts, so the name reaches the greeting and "1" answers the next prompt.
TEST_F(OpeningScreensTest, KeysTypedDuringTheTitleAnimationWaitTheirTurn) {
  platform.type("Anna\n", 300);
  platform.type("\n", 2500);
  script.line("1");
  EXPECT_FALSE(run().finished);
  // Row 9 of the first captured prompt shows the name typed during the animation.
  EXPECT_EQ(row(platform.asked().front().grid, 9), "       Na, Anna !");
}

}  // namespace
