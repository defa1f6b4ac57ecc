/*
 * Tests the evaluation shown after each series of tasks: its layout, the j or n question that
 * continues or ends the run, tallies and points across series, the grade function on its own, and
 * the working time read from a scripted clock. Most tests script a name, series of tasks and keys,
 * run the lesson on the test platform, then read rows of the grid recorded at the last prompt. The
 * working-time tests count on the platform's fixed pauses to predict when the evaluation reads the
 * clock.
 */
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "console/scan_codes.h"
#include "lesson/grade.h"
#include "lesson/working_time.h"
#include "lesson_test.h"

namespace {

using test_support::right_answer;
using test_support::screen_is;
using test_support::wrong_answer;

using EvaluationTest = LessonTest;

TEST_F(EvaluationTest, ShowsCountsPointsAndWorkingTimeThenWaitsForJOrN) {
  // One right and one wrong task: 1 of 2 right is 50 %, shown as 5 of 10 points.
  script.name("Anna").series({right_answer(11, 36), wrong_answer(16, 36)}).keys("n");
  ASSERT_TRUE(run().finished);
  EXPECT_TRUE(screen_is(platform.asked().back().grid,
                        test_support::lesson_screen()
                            .text({
                                "",
                                "",
                                "",
                                "                          B E W E R T U N G",
                                "                        ---------------------",
                                "",
                                "",
                                "           Du hast 2 Aufgaben bearbeitet.",
                                "",
                                "           Von den 2 Aufgaben waren 1 richtig und 1 falsch.",
                                "",
                                "",
                                "",
                                "           Bei einer Leistungskontrolle würde Deine Leistung mit",
                                "",
                                "           5 Punkten von 10 möglichen Punkten bewertet.",
                                "",
                                "",
                                "           Na Anna. Möchtest Du noch weitere Aufgaben lösen ?",
                                "",
                                "           Gib entweder ein  j  oder ein  n  ein !",
                                "",
                                "           Arbeitszeit: 0 min 13 s",
                            })
                            .fill(3, 2, 77, 25, 'y')
                            .colour(12, 23, 23, 'b')
                            .cursor(3, 24)
                            .build()));
}

struct Question {
  const char* keys;
  bool another_series;
};

std::ostream& operator<<(std::ostream& os, const Question& r) {
  return os << '"' << r.keys << '"';
}

class QuestionTest : public LessonTest, public testing::WithParamInterface<Question> {};

TEST_P(QuestionTest, OnlyJOrNInEitherCaseAnswers) {
  // The keys under test answer the first evaluation; the second series and its "n" are read only
  // where those keys mean j.
  script.name("Anna").series({right_answer(11, 36)}).keys(GetParam().keys);
  script.series({right_answer(11, 36)}).keys("n");
  ASSERT_TRUE(run().finished);
  // A second series shows up as a count of 2, because the tally runs across series.
  const bool second_evaluation =
      test_support::first_frame_showing(platform, "Du hast 2 Aufgaben bearbeitet.") != nullptr;
  EXPECT_EQ(second_evaluation, GetParam().another_series);
}

// "x\n\x1bj" and "a0N" show that other keys, Enter and Escape are passed over until a j or n
// arrives.
INSTANTIATE_TEST_SUITE_P(Keys, QuestionTest,
                         testing::Values(Question{"j", true}, Question{"J", true},
                                         Question{"n", false}, Question{"N", false},
                                         Question{"x\n\x1bj", true}, Question{"a0N", false}));

TEST_F(EvaluationTest, AltF3AnswersAsJ) {
  // A special F3 key with left Alt set; the lesson takes it as j, so a second evaluation appears.
  console::KeyEvent alt_f3 = test_support::special_key(console::scan::kF3, false);
  alt_f3.left_alt = true;
  script.name("Anna").series({right_answer(11, 36)}).key(alt_f3);
  script.series({right_answer(11, 36)}).keys("n");
  ASSERT_TRUE(run().finished);
  EXPECT_NE(test_support::first_frame_showing(platform, "Du hast 2 Aufgaben bearbeitet."), nullptr);
}

struct Tally {
  std::vector<std::vector<test_support::TaskScript>> series;
  const char* worked;
  const char* right_and_wrong;
  const char* points;
};

std::ostream& operator<<(std::ostream& os, const Tally& r) {
  return os << r.worked;
}

class TallyTest : public LessonTest, public testing::WithParamInterface<Tally> {};

TEST_P(TallyTest, CountsEverythingSinceTheStartOfTheRun) {
  script.name("Anna");
  for (std::size_t i = 0; i < GetParam().series.size(); ++i) {
    // Every series but the last is followed by j, the last by n.
    script.series(GetParam().series[i]).keys(i + 1 < GetParam().series.size() ? "j" : "n");
  }
  ASSERT_TRUE(run().finished);
  const console::CellGrid& last = platform.asked().back().grid;
  // Rows 8, 10 and 16 of the final evaluation, each indented by 11 blanks.
  EXPECT_EQ(row(last, 8), std::string("           ") + GetParam().worked);
  EXPECT_EQ(row(last, 10), std::string("           ") + GetParam().right_and_wrong);
  EXPECT_EQ(row(last, 16), std::string("           ") + GetParam().points);
}

const test_support::TaskScript kRight = right_answer(11, 36);
const test_support::TaskScript kWrong = wrong_answer(16, 36);

// The last case, 5 right and then 5 wrong, gives 10 worked, 5 right and 5 points, so counts are
// not reset by j.
INSTANTIATE_TEST_SUITE_P(Series, TallyTest,
                         testing::Values(Tally{{{kRight}},
                                               "Du hast 1 Aufgaben bearbeitet.",
                                               "Von den 1 Aufgaben waren 1 richtig und 0 falsch.",
                                               "10 Punkten von 10 möglichen Punkten bewertet."},
                                         Tally{{{kWrong}},
                                               "Du hast 1 Aufgaben bearbeitet.",
                                               "Von den 1 Aufgaben waren 0 richtig und 1 falsch.",
                                               "0 Punkten von 10 möglichen Punkten bewertet."},
                                         Tally{{{kRight, kRight, kRight}, {kRight, kRight}},
                                               "Du hast 5 Aufgaben bearbeitet.",
                                               "Von den 5 Aufgaben waren 5 richtig und 0 falsch.",
                                               "10 Punkten von 10 möglichen Punkten bewertet."},
                                         Tally{{{kRight, kRight, kRight, kRight, kRight},
                                                {kWrong, kWrong, kWrong, kWrong, kWrong}},
                                               "Du hast 10 Aufgaben bearbeitet.",
                                               "Von den 10 Aufgaben waren 5 richtig und 5 falsch.",
                                               "5 Punkten von 10 möglichen Punkten bewertet."}));

struct GradeCase {
  std::int16_t right;
  std::int16_t worked;
  std::int16_t points;
};

std::ostream& operator<<(std::ostream& os, const GradeCase& r) {
  return os << r.right << " of " << r.worked;
}

class GradeTest : public testing::TestWithParam<GradeCase> {};

TEST_P(GradeTest, GivesOnePointPerTenPerCentWithFullPointsFrom98) {
  // Both outputs start at -1, so one that NOTE leaves unset fails the check.
  std::int16_t points = -1;
  double share = -1.0;
  lesson::NOTE(GetParam().right, GetParam().worked, points, share);
  EXPECT_EQ(points, GetParam().points);
}

// Points are the share's whole tens, except that 98 % or more gives 10: 2 of 3 (66.7 %) gives 6,
// 49 of 50 (98 %) gives 10, 48 of 49 (about 97.96 %) gives 9 and 1 of 11 (about 9.1 %) gives 0.
INSTANTIATE_TEST_SUITE_P(Shares, GradeTest,
                         testing::Values(GradeCase{1, 1, 10}, GradeCase{0, 1, 0},
                                         GradeCase{9, 10, 9}, GradeCase{8, 10, 8},
                                         GradeCase{1, 10, 1}, GradeCase{0, 10, 0},
                                         GradeCase{2, 3, 6}, GradeCase{1, 3, 3},
                                         GradeCase{49, 50, 10}, GradeCase{48, 49, 9},
                                         GradeCase{1, 11, 0}, GradeCase{7, 10, 7},
                                         GradeCase{3, 10, 3}, GradeCase{6, 10, 6}));

struct WorkingTime {
  console::LocalTime start;
  std::uint32_t name_typed_at_ms;
  const char* shown;
};

std::ostream& operator<<(std::ostream& os, const WorkingTime& r) {
  return os << r.shown;
}

class WorkingTimeTest : public LessonTest, public testing::WithParamInterface<WorkingTime> {};

// The name is typed at a chosen moment; from there the lesson takes 4740 ms
// to the evaluation's clock reading (greeting 2740, one right task 1200,
// evaluation 800).
TEST_P(WorkingTimeTest, CountsFromTheStartOfTheRun) {
  platform.set_local_time(GetParam().start);
  // The name arrives name_typed_at_ms after the start; in the first case 54260 + 4740 = 59000 ms,
  // shown as 0 min 59 s.
  platform.type("Anna\n", GetParam().name_typed_at_ms);
  // The name comes from platform.type, so the script goes on with an empty line, one right task
  // and n.
  script.line("").series({right_answer(11, 36)}).keys("n");
  ASSERT_TRUE(run().finished);
  // Row 23 of the final evaluation carries the working time.
  EXPECT_EQ(row(platform.asked().back().grid, 23), std::string("           ") + GetParam().shown);
}

// With the 4740 ms added: 120260 gives 125000 ms, 2 min 5 s with the seconds padded by a blank;
// 150000 gives 154740 ms, cut to 2 min 34 s, also across midnight from 23:59; from 20:00, 36000000
// gives 600 min 4 s.
INSTANTIATE_TEST_SUITE_P(
    Runs, WorkingTimeTest,
    testing::Values(WorkingTime{{10, 0, 0, 0}, 54'260, "Arbeitszeit: 0 min 59 s"},
                    WorkingTime{{10, 0, 0, 0}, 120'260, "Arbeitszeit: 2 min  5 s"},
                    WorkingTime{{10, 0, 0, 0}, 3'595'260, "Arbeitszeit: 60 min  0 s"},
                    WorkingTime{{9, 6, 0, 0}, 150'000, "Arbeitszeit: 2 min 34 s"},
                    WorkingTime{{23, 59, 0, 0}, 150'000, "Arbeitszeit: 2 min 34 s"},
                    WorkingTime{{20, 0, 0, 0}, 36'000'000, "Arbeitszeit: 600 min  4 s"},
                    WorkingTime{{23, 59, 59, 999}, 0, "Arbeitszeit: 0 min  7 s"}));

TEST_F(EvaluationTest, SecondEvaluationCountsTheTimeFromTheStartOfTheRun) {
  script.name("Anna").series({right_answer(11, 36)}).keys("j");
  script.series({right_answer(11, 36)}).keys("n");
  ASSERT_TRUE(run().finished);
  const auto& asked = platform.asked();
  // The first evaluation reads the clock at 6740 ms; the second series
  // adds one right task and the evaluation's pauses.
  EXPECT_EQ(row(asked[4].grid, 23), "           Arbeitszeit: 0 min  6 s");
  // asked[4] is the first evaluation's grid and asked.back() the second's; both count from the
  // run's start.
  EXPECT_EQ(row(asked.back().grid, 23), "           Arbeitszeit: 0 min  8 s");
}

// Sets the wall clock at the name prompt, as someone might during a run.
class ClockSettingPlatform : public test_support::PacedPlatform {
 public:
  explicit ClockSettingPlatform(console::LocalTime set_to) : set_to_(set_to) {}

 private:
  // Sets the clock at the first key wait, then waits as PacedPlatform does.
  void await_key() override {
    // done_ makes the jump happen once, so later waits leave the clock alone.
    if (!done_) set_local_time(set_to_);
    done_ = true;
    PacedPlatform::await_key();
  }

  console::LocalTime set_to_;
  bool done_ = false;
};

class ClockSetDuringRunTest : public testing::TestWithParam<console::LocalTime> {};

// Started at 10:00:00.000; the evaluation reads the clock 6740 ms later.
TEST_P(ClockSetDuringRunTest, LeavesTheWorkingTimeTrue) {
  ClockSettingPlatform platform(GetParam());
  platform.set_local_time({10, 0, 0, 0});
  test_support::LessonScript script{platform};
  script.name("Anna").series({right_answer(11, 36)}).keys("n");
  ASSERT_TRUE(test_support::run_lesson(platform, lesson::run).finished);
  // text_lines is 0-based, so index 22 is screen row 23, the working-time row; trailing blanks are
  // cut before comparing.
  std::string row = test_support::text_lines(platform.asked().back().grid)[22];
  EXPECT_EQ(row.erase(row.find_last_not_of(' ') + 1), "           Arbeitszeit: 0 min  6 s");
}

// Whether the clock is left alone, set back, set forward an hour or moved across midnight either
// way, the evaluation must show 0 min 6 s, the 6740 ms the run took; tests are named step0 to
// step4.
INSTANTIATE_TEST_SUITE_P(Steps, ClockSetDuringRunTest,
                         testing::Values(console::LocalTime{10, 0, 0, 0},     // not set
                                         console::LocalTime{9, 59, 30, 0},    // 30 s back
                                         console::LocalTime{11, 0, 0, 500},   // an hour on
                                         console::LocalTime{0, 0, 5, 0},      // past midnight
                                         console::LocalTime{23, 59, 58, 0}),  // back over it
                         [](const auto& test) { return "step" + std::to_string(test.index); });

}  // namespace
