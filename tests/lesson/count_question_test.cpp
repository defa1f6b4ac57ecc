/*
 * Tests how the lesson asks Anna how many tasks to solve: the first screen, refused entries asked
 * again either in place or with the whole question redrawn, and accepted counts that lead to that
 * many tasks before the evaluation. Each test scripts typed lines, runs the lesson, then inspects
 * the grids the platform recorded at its prompts; entry(n) skips the two prompts recorded before
 * the count.
 */
#include <ostream>
#include <string>

#include "lesson_test.h"

namespace {

using test_support::ExpectedScreen;
using test_support::screen_is;

// The question for Anna, waiting for the first entry.
test_support::ScreenBuilder question_screen() {
  // The question row ends at column 43, and with three blanks after it the entry starts at column
  // 47, where the cursor waits.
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
          "       Na, Anna !",
          "",
          "",
          "",
          "",
          "",
          "",
          "",
          "       Wieviel Aufgaben möchtest Du lösen ?",
          "",
          "",
          "",
          "",
          "",
          "",
          "            Max. 10 Aufgaben - Weiter mit <ENTER>",
      })
      .colour(12, 24, 39, 'p')
      .cursor(47, 17);
}

// Built once and shared by the tests that expect the untouched question.
const ExpectedScreen kQuestion = question_screen().build();

class CountQuestionTest : public LessonTest {
 protected:
  // Every test answers the name prompt with Anna, so the greeting reads "Na, Anna !".
  CountQuestionTest() { script.name("Anna"); }

  // The screen at the n-th entry of the count (0 = the first).
  const console::CellGrid& entry(std::size_t n) const { return platform.asked()[2 + n].grid; }
};

TEST_F(CountQuestionTest, AsksByNameBelowTheGreeting) {
  // "abc" is refused; the check is of entry(0), the screen shown while that first entry was
  // awaited.
  script.line("abc");
  run();
  EXPECT_TRUE(screen_is(entry(0), kQuestion));
}

TEST_F(CountQuestionTest, TextThatIsNoWholeNumberIsAskedAgainInPlace) {
  // "abc" and then "x" are refused in place; the row keeps "abc" with its first letter
  // overwritten, so entry(2) shows "xbc" from column 47.
  script.line("abc").line("x").line("3");
  run();
  EXPECT_TRUE(screen_is(
      entry(2),
      question_screen().rows(17, {"       Wieviel Aufgaben möchtest Du lösen ?   xbc"}).build()));
}

TEST_F(CountQuestionTest, CountOutsideOneToTenBringsBackTheWholeQuestion) {
  // "11" is out of range, so by entry(2) the question is redrawn and the earlier "abc" is gone.
  script.line("abc").line("11").line("3");
  run();
  EXPECT_TRUE(screen_is(entry(2), kQuestion));
}

enum class Reply { kAskedInPlace, kAskedAnew };

struct Refused {
  const char* typed;
  Reply reply;
};

std::ostream& operator<<(std::ostream& os, const Refused& r) {
  return os << '"' << r.typed << '"';
}

class RefusedCountTest : public CountQuestionTest, public testing::WithParamInterface<Refused> {};

TEST_P(RefusedCountTest, IsAskedAgain) {
  script.line(GetParam().typed);
  run();
  // With a single refused line, exactly three prompts must be recorded, and shown() holds the
  // screen the refusal left.
  ASSERT_EQ(platform.asked().size(), 3u);
  if (GetParam().reply == Reply::kAskedAnew) {
    EXPECT_TRUE(screen_is(platform.shown(), kQuestion));
  } else {
    // The typed text stays after the question and three blanks; trailing blanks are trimmed to
    // match the row's text, so "5 " compares as "5" and "" leaves the bare question.
    std::string echoed =
        "       Wieviel Aufgaben möchtest Du lösen ?   " + std::string(GetParam().typed);
    echoed.erase(echoed.find_last_not_of(' ') + 1);
    EXPECT_EQ(row(platform.shown(), 17), echoed);
    // The cursor returns to column 47, the start of the entry.
    EXPECT_EQ(std::pair(platform.shown().cursor_x(), platform.shown().cursor_y()),
              std::pair(47, 17));
  }
}

// Empty, non-numeric, fractional and trailing-blank text is asked in place; numbers that are read
// but fall outside 1 to 10, among them "65537" and "$10000", bring the question back anew.
INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedCountTest,
    testing::Values(Refused{"", Reply::kAskedInPlace}, Refused{"abc", Reply::kAskedInPlace},
                    Refused{"2.5", Reply::kAskedInPlace}, Refused{"5 ", Reply::kAskedInPlace},
                    Refused{"0", Reply::kAskedAnew}, Refused{"-1", Reply::kAskedAnew},
                    Refused{"11", Reply::kAskedAnew}, Refused{"65537", Reply::kAskedAnew},
                    Refused{"$10000", Reply::kAskedAnew}));

struct Accepted {
  const char* typed;
  int count;
};

std::ostream& operator<<(std::ostream& os, const Accepted& r) {
  return os << '"' << r.typed << '"';
}

class AcceptedCountTest : public CountQuestionTest, public testing::WithParamInterface<Accepted> {};

TEST_P(AcceptedCountTest, RunsThatManyTasksBeforeTheEvaluation) {
  script.line(GetParam().typed);
  for (int i = 0; i < GetParam().count; ++i) {
    // Each task is seeded so that the task the lesson draws fits right_answer(11, 36), then its
    // answer is typed; "n" ends the run at the evaluation.
    const test_support::TaskScript task = test_support::right_answer(11, 36);
    platform.seed_next_task(test_support::seed_for(task.p, task.W));
    script.line(task.answer);
  }
  script.keys("n");
  ASSERT_TRUE(run().finished);
  const console::CellGrid& evaluation = platform.asked().back().grid;
  // Row 8 of the last recorded grid, the evaluation, states how many tasks were worked.
  EXPECT_EQ(row(evaluation, 8),
            "           Du hast " + std::to_string(GetParam().count) + " Aufgaben bearbeitet.");
}

// A leading "+" and leading blanks are accepted, though a trailing blank is refused; "$A" counts
// as 10 and "%11" as 3.
INSTANTIATE_TEST_SUITE_P(Entries, AcceptedCountTest,
                         testing::Values(Accepted{"1", 1}, Accepted{"10", 10}, Accepted{"+5", 5},
                                         Accepted{"  5", 5}, Accepted{"$A", 10},
                                         Accepted{"%11", 3}));

}  // namespace
