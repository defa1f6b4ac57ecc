/*
 * Tests run_base_value_task through a PacedPlatform that scripts typed lines and records timed
 * frames. The fixture seeds the next task with chosen p and W and calls RANDOMIZE. It then runs
 * the task on a Console over a TaskState whose counters KORREKT, FEHLER and GELOEST, and fields,
 * the tests inspect. Screens are compared with ExpectedScreen builds, and parameterised suites
 * cover when the hint shows and how typed entries are judged. A task left without scripted input
 * throws KeysExhausted, which run_task turns into false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "console/console.h"
#include "exercise/base_value_task.h"
#include "exercise/task_outcome.h"
#include "exercise/task_state.h"
#include "support/lesson_runner.h"
#include "support/lesson_screens.h"
#include "support/screen_dump.h"

namespace {

using test_support::ExpectedScreen;
using test_support::screen_is;

// W = 36, p = 11 waiting for the answer: the task window in magenta, the
// input field in red.
test_support::ScreenBuilder task_screen() {
  // Rows are numbered from 1: the title is on row 11, the question on row 17 and the prompt on row
  // 20, with the nine-cell field from column 33 where the cursor waits.
  return test_support::lesson_screen()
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
          "      P R O Z E N T R E C H N U N G :",
          "",
          "",
          "",
          "",
          "",
          "          36 kg sind 11 % von .....",
          "",
          "",
          "          Mein Ergebnis in kg:",
      })
      .fill(10, 16, 70, 21, 'm')
      .colour(33, 20, 9, 'R')
      .cursor(33, 20);
}

// The task once the hint is no longer due.
const ExpectedScreen kTaskWithoutHint = task_screen().build();

// At the first task of a run, with the hint in light green.
const ExpectedScreen kTaskWithHint =
    task_screen()
        .rows(4,
              {
                  "    Hinweis:",
                  "",
                  "    Bei Dezimalbrüchen ist das K O M M A durch einen P U N K T zu ersetzen !",
                  "",
                  "    Runde auf zwei Stellen nach dem PUNKT !",
              })
        .colour(5, 4, 8, 'h')
        .colour(5, 6, 72, 'h')
        .colour(5, 8, 39, 'h')
        .build();

class BaseValueTaskTest : public testing::Test {
 protected:
  BaseValueTaskTest() { state.VORNAME = "Anna"; }

  // Runs one task with operands p and W; false when it ran out of answers.
  bool run_task(std::int16_t p, std::int16_t W) {
    // The seed is set before RANDOMIZE so that the task then draws exactly these operands, as
    // OPERATOR1 and OPERATOR2 confirm.
    platform.seed_next_task(test_support::seed_for(p, W));
    console.RANDOMIZE();
    try {
      exercise::run_base_value_task(console, state);
    } catch (const test_support::KeysExhausted&) {
      return false;
    }
    return true;
  }

  test_support::PacedPlatform platform;
  console::Console console{platform};
  exercise::TaskState state;
};

TEST_F(BaseValueTaskTest, FirstTaskOfTheRunShowsTheHint) {
  platform.answer("327.27\n");
  ASSERT_TRUE(run_task(11, 36));
  EXPECT_TRUE(screen_is(platform.asked()[0].grid, kTaskWithHint));
  // OPERATOR1 holds p and OPERATOR2 holds W.
  EXPECT_EQ(state.OPERATOR1, 11);
  EXPECT_EQ(state.OPERATOR2, 36);
}

// The outcome is what the task asked, the line it accepted and the time from
// the task on screen to that line, a refused line included.
TEST_F(BaseValueTaskTest, TheOutcomeHoldsTheTaskTheAcceptedLineAndTheTimeToAnswer) {
  struct Case {
    const char* keys;
    const char* accepted;
    bool right;
  };
  // In the second case a refused comma entry comes first and then 1, so the accepted line is 1 and
  // is wrong.
  for (const Case& c : {Case{"327.27\n", "327.27", true}, Case{"327,27\n1\n", "1", false}}) {
    test_support::PacedPlatform timed;
    console::Console on(timed);
    exercise::TaskState task;
    timed.seed_next_task(test_support::seed_for(11, 36));
    // Every key arrives at 5000 ms, so answer_ms is 5000 less the time of the first frame showing
    // the question, even when a refused line came before it.
    timed.type(c.keys, 5000);
    timed.enter(9000);  // past the worked solution
    on.RANDOMIZE();
    const exercise::TaskOutcome answered = exercise::run_base_value_task(on, task);
    const test_support::Frame* asked = test_support::first_frame_showing(timed, "36 kg sind 11 %");
    ASSERT_NE(asked, nullptr);
    EXPECT_EQ(answered.p, 11) << c.keys;
    EXPECT_EQ(answered.W, 36) << c.keys;
    EXPECT_EQ(answered.typed, c.accepted) << c.keys;
    EXPECT_EQ(answered.right, c.right) << c.keys;
    EXPECT_EQ(answered.answer_ms, 5000U - asked->at_ms) << c.keys;
  }
}

TEST_F(BaseValueTaskTest, TwentySecondTaskShowsNoHint) {
  // 21 lies in the range where HintTest expects no hint.
  state.GELOEST = 21;
  platform.answer("327.27\n");
  ASSERT_TRUE(run_task(11, 36));
  EXPECT_TRUE(screen_is(platform.asked()[0].grid, kTaskWithoutHint));
}

TEST_F(BaseValueTaskTest, UnusableEntryWipesTheFieldAndAsksAgain) {
  platform.answer("327,27\n");
  platform.answer("327.27\n");
  ASSERT_TRUE(run_task(11, 36));
  ASSERT_EQ(platform.asked().size(), 2u);
  EXPECT_EQ(test_support::text_at(platform.frames().front().grid, 33, 20, 9), "         ");
  // The second request shows the same screen as the first, hint included, and only the accepted
  // line is judged.
  EXPECT_TRUE(screen_is(platform.asked()[1].grid, kTaskWithHint));
  EXPECT_EQ(state.KORREKT, 1);
}

TEST_F(BaseValueTaskTest, LongAnswerWrapsInTheFieldButCountsItsFirst15Characters) {
  // Eighteen characters are typed; ZWISCHENDING keeps the first 15, which lie within the
  // tolerance.
  platform.answer("327.27272727272727\n");
  ASSERT_TRUE(run_task(11, 36));
  EXPECT_EQ(state.ZWISCHENDING, "327.27272727272");
  EXPECT_EQ(state.KORREKT, 1);
  // The tenth to eighteenth characters were echoed over the first nine.
  const auto& frames = platform.frames();
  // The field is nine cells wide, so characters 10 to 18 are echoed over its start in some frame.
  EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [](const test_support::Frame& frame) {
    return test_support::text_at(frame.grid, 33, 20, 9) == "727272727";
  }));
}

struct HintCase {
  std::int16_t solved;
  bool shown;
};

std::ostream& operator<<(std::ostream& os, const HintCase& r) {
  return os << "GELOEST " << r.solved;
}

class HintTest : public BaseValueTaskTest, public testing::WithParamInterface<HintCase> {};

TEST_P(HintTest, ShowsForTheFirstTwentyTasksThenEveryFifth) {
  // Only VORSPANN and HINWEIS01 run; the hint line lands on row 4 (rows[3]), and the clock ends at
  // 400 ms with the hint and 200 ms without.
  std::int16_t count = GetParam().solved;
  exercise::VORSPANN(console);
  exercise::HINWEIS01(console, count);
  const auto rows = test_support::text_lines(platform.shown());
  EXPECT_EQ(rows[3].find("Hinweis:") != std::string::npos, GetParam().shown);
  EXPECT_EQ(platform.now_ms(), GetParam().shown ? 400u : 200u);
}

// The cases bracket the rule: 0, 19 and 20 show the hint, then 25 as a multiple of five, while 21,
// 24 and 26 do not.
INSTANTIATE_TEST_SUITE_P(Counts, HintTest,
                         testing::Values(HintCase{0, true}, HintCase{19, true}, HintCase{20, true},
                                         HintCase{21, false}, HintCase{24, false},
                                         HintCase{25, true}, HintCase{26, false}));

enum class Outcome { kRight, kWrong, kAskedAgain };

struct Entry {
  std::int16_t p;
  std::int16_t W;
  const char* typed;
  Outcome outcome;
};

std::ostream& operator<<(std::ostream& os, const Entry& r) {
  return os << "W " << r.W << ", p " << r.p << ": \"" << r.typed << '"';
}

class EntryTest : public BaseValueTaskTest, public testing::WithParamInterface<Entry> {};

TEST_P(EntryTest, IsJudgedWithinTwoTenthsOrAskedAgain) {
  platform.answer(std::string(GetParam().typed) + "\n");
  platform.answer("\n");  // the Enter after a worked solution
  const bool finished = run_task(GetParam().p, GetParam().W);
  // An unfinished task means every entry was refused.
  const Outcome outcome = !finished            ? Outcome::kAskedAgain
                          : state.KORREKT == 1 ? Outcome::kRight
                                               : Outcome::kWrong;
  EXPECT_EQ(outcome, GetParam().outcome);
  // A finished task raises exactly one of the two counters, and a refused entry raises neither.
  EXPECT_EQ(state.KORREKT + state.FEHLER, finished ? 1 : 0);
}

// For p 16 and W 36 the base value is 3600 / 16 = 225, right from 224.8 to 225.2, so 224.79 and
// 225.21 fail. For p 11 it is 327.2727..., so 327.08 and 327.47 pass while 327.07 and 327.48 fail.
// Exponent form and a leading space are read, while a trailing space, an empty line, a comma, 1e5
// and 1e400 are refused. The last entry's stray character lies past the 15 characters kept.
INSTANTIATE_TEST_SUITE_P(
    Answers, EntryTest,
    testing::Values(
        Entry{16, 36, "225", Outcome::kRight}, Entry{16, 36, "224.8", Outcome::kRight},
        Entry{16, 36, "225.2", Outcome::kRight}, Entry{16, 36, "224.79", Outcome::kWrong},
        Entry{16, 36, "225.21", Outcome::kWrong}, Entry{16, 36, "2.25e2", Outcome::kRight},
        Entry{16, 36, " 225", Outcome::kRight}, Entry{16, 36, "225 ", Outcome::kAskedAgain},
        Entry{16, 36, "", Outcome::kAskedAgain}, Entry{16, 36, "1e5", Outcome::kAskedAgain},
        Entry{16, 36, "1e400", Outcome::kAskedAgain}, Entry{16, 36, "99999.99", Outcome::kWrong},
        Entry{16, 36, "-5", Outcome::kWrong}, Entry{11, 36, "327.27", Outcome::kRight},
        Entry{11, 36, "327", Outcome::kWrong}, Entry{11, 36, "327.08", Outcome::kRight},
        Entry{11, 36, "327.47", Outcome::kRight}, Entry{11, 36, "327.07", Outcome::kWrong},
        Entry{11, 36, "327.48", Outcome::kWrong}, Entry{11, 36, "327,27", Outcome::kAskedAgain},
        Entry{11, 36, "327.27272727272x", Outcome::kRight}));

}  // namespace
