/*
 * Tests the feedback after an answer: RICHTIG for a right one and FALSCH for a wrong one, each run
 * on a Console over a PacedPlatform that records timed frames and supplies scripted Enter keys.
 * Each test checks the recorded screens, the times between frames and the TaskState counters
 * afterwards. A parameterised suite checks the result row of FALSCH's worked solution for several
 * operand pairs.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "console/console.h"
#include "exercise/feedback.h"
#include "exercise/task_state.h"
#include "support/lesson_runner.h"
#include "support/lesson_screens.h"
#include "support/screen_dump.h"

namespace {

using test_support::screen_is;

class FeedbackTest : public testing::Test {
 protected:
  FeedbackTest() { state.VORNAME = "Anna"; }

  test_support::PacedPlatform platform;
  console::Console console{platform};
  exercise::TaskState state;
};

TEST_F(FeedbackTest, RightAnswerIsConfirmedByNameForEightHundredMilliseconds) {
  // Non-zero counters show that only KORREKT rises by one.
  state.KORREKT = 3;
  state.FEHLER = 2;
  exercise::RICHTIG(console, state);

  // This is the last frame with the confirmation before it is cleared: a green panel, the sentence
  // on row 16 and the cursor on row 17.
  const test_support::Frame* shown = test_support::last_frame_showing(platform, "Alles klar");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(
      screen_is(shown->grid, test_support::lesson_screen()
                                 .fill(3, 2, 77, 25, 'G')
                                 .text({
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "",
                                     "           Alles klar, Anna. Deine Lösung ist richtig.",
                                 })
                                 .cursor(3, 17)
                                 .build()));
  // From the first frame with the message to the end of RICHTIG, the clock advances exactly 800
  // ms.
  EXPECT_EQ(platform.now_ms() -
                test_support::found(test_support::first_frame_showing(platform, "Alles klar"),
                                    platform, "Alles klar")
                    .at_ms,
            800u);
  // Afterwards the bare lesson screen is left, with the cursor at 3,2.
  EXPECT_TRUE(screen_is(platform.shown(), test_support::lesson_screen().cursor(3, 2).build()));
  EXPECT_EQ(state.KORREKT, 4);
  EXPECT_EQ(state.FEHLER, 2);
}

TEST_F(FeedbackTest, WrongAnswerShowsTheWorkedSolutionAndWaitsForEnter) {
  state.KORREKT = 3;
  state.FEHLER = 2;
  // One scripted Enter answers the prompt under the worked solution.
  platform.answer("\n");
  exercise::FALSCH(console, state, 11, 36);

  // The solution waits for input exactly once, and asked()[0] is the screen at that moment.
  ASSERT_EQ(platform.asked().size(), 1u);
  EXPECT_TRUE(
      screen_is(platform.asked()[0].grid,
                test_support::lesson_screen()
                    .fill(3, 2, 77, 25, 'F')
                    .fill(4, 3, 76, 24, 'B')
                    .text({
                        "",
                        "",
                        "",
                        "    gegeben:             p = 11 %                gesucht: G",
                        "                         W = 36 kg",
                        "",
                        "    Lösung: (1)          W    p",
                        "                         - = ---       | über Kreuz multiplizieren",
                        "                         G   100%",
                        "",
                        "            (2)      G * p = W * 100%  | : p",
                        "",
                        "                             W * 100%",
                        "            (3)          G = ---------",
                        "                               p",
                        "",
                        "                               36 kg * 100%",
                        "            (4)          G = -----------------",
                        "                                  11 %",
                        "",
                        "            (5)          G = 327.27 kg              [327.27272727]",
                        "                         ================",
                        "         *************************************************************",
                        "          Drücke bitte die <ENTER> - Taste um die Übung fortzusetzen !",
                    })
                    .colour(10, 23, 61, 'c')
                    .colour(10, 24, 61, 'p')
                    .cursor(10, 24)
                    .build()));
  EXPECT_EQ(state.KORREKT, 3);
  EXPECT_EQ(state.FEHLER, 3);
  // FALSCH raises exactly one alert and counts the answer in FEHLER only; index 23 is row 24,
  // where the frame and border letters keep their attributes.
  EXPECT_EQ(platform.alerts(), 1);
  // After Enter only the prompt line is cleared, to cyan.
  EXPECT_EQ(test_support::attribute_lines(platform.shown(), test_support::lesson_legend())[23],
            "..FBBBBBB" + std::string(61, 'w') + "BBBBBBF...");
}

TEST_F(FeedbackTest, StarRowGrowsOneStarEvery88Milliseconds) {
  platform.answer("\n");
  exercise::FALSCH(console, state, 11, 36);
  // This returns the time of the first frame whose 61-cell field on row 23 shows count stars
  // followed by spaces, or 0 if no frame does.
  const auto stars_at = [this](int count) -> std::uint32_t {
    for (const test_support::Frame& frame : platform.frames()) {
      if (test_support::text_at(frame.grid, 10, 23, 61) ==
          std::string(static_cast<std::size_t>(count), '*') +
              std::string(static_cast<std::size_t>(61 - count), ' '))
        return frame.at_ms;
    }
    return 0;
  };
  // 88 ms a star means 61 stars take 60 steps, and the prompt is asked 1100 ms after the row is
  // full.
  EXPECT_EQ(stars_at(2) - stars_at(1), 88u);
  EXPECT_EQ(stars_at(61) - stars_at(1), 60u * 88u);
  EXPECT_EQ(platform.asked()[0].at_ms - stars_at(61), 1100u);
}

struct ResultRow {
  std::int32_t p;
  std::int32_t W;
  const char* row;
};

std::ostream& operator<<(std::ostream& os, const ResultRow& r) {
  return os << "W " << r.W << ", p " << r.p;
}

class ResultRowTest : public FeedbackTest, public testing::WithParamInterface<ResultRow> {};

TEST_P(ResultRowTest, ShowsTheBaseValueToTwoAndEightDecimals) {
  platform.answer("\n");
  exercise::FALSCH(console, state, GetParam().p, GetParam().W);
  const auto rows = test_support::text_lines(platform.asked()[0].grid);
  // rows[20] is row 21; from its fourth character, it is cut to the expected row's length so that
  // the bracketed value is compared too.
  EXPECT_EQ(rows[20].substr(3, 70).erase(std::string(GetParam().row).size()), GetParam().row);
}

// For example, 96 and 101 give 10100 / 96 = 105.208333..., shown as 105.21 and 105.20833333, and
// 96 and 111 give 115.625, shown as 115.63. For 11 and 256, 2327.27 is one digit wider and pushes
// the bracket a column to the right.
INSTANTIATE_TEST_SUITE_P(
    BaseValues, ResultRowTest,
    testing::Values(
        ResultRow{16, 36, "         (5)          G = 225.00 kg              [225.00000000]"},
        ResultRow{96, 101, "         (5)          G = 105.21 kg              [105.20833333]"},
        ResultRow{11, 256, "         (5)          G = 2327.27 kg              [2327.27272727]"},
        ResultRow{96, 111, "         (5)          G = 115.63 kg              [115.62500000]"}));

}  // namespace
