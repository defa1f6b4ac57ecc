#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/run.h"
#include "lesson/lesson.h"
#include "record/gradebook_report.h"
#include "support/lesson_runner.h"
#include "support/reference_lesson.h"

namespace {

// What a learning platform would be handed, in order.
class MemoryGradebook final : public record::Gradebook {
 public:
  void task(const record::GradebookTask& task) override { tasks.push_back(task); }
  void score(const record::GradebookScore& score) override {
    scores.push_back(score);
    tasks_at_score.push_back(tasks.size());
  }

  std::vector<record::GradebookTask> tasks;
  std::vector<record::GradebookScore> scores;
  std::vector<std::size_t> tasks_at_score;
};

TEST(GradebookReportTest, EachEvaluationHandsOnItsSeriesTasksThenTheScoreTheScreenShows) {
  test_support::PacedPlatform platform;
  test_support::script_reference_lesson(platform);
  MemoryGradebook gradebook;
  record::GradebookReport report(gradebook);
  ASSERT_EQ(console::run([&]() -> console::Platform& { return platform; },
                         [&](console::Platform& on) {
                           console::Console console(on);
                           return lesson::run(console, report);
                         },
                         [] { throw; }),
            0);

  struct Expected {
    std::int32_t number, p, W;
    const char* typed;
    bool right;
  };
  const std::vector<Expected> expected = {
      {1, 11, 36, "327.27", true}, {2, 16, 36, "1", false}, {3, 11, 36, "1", false}};
  ASSERT_EQ(gradebook.tasks.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const record::GradebookTask& task = gradebook.tasks[i];
    EXPECT_EQ(task.number, expected[i].number) << i;
    EXPECT_EQ(task.p, expected[i].p) << i;
    EXPECT_EQ(task.W, expected[i].W) << i;
    EXPECT_EQ(task.typed, expected[i].typed) << i;
    EXPECT_EQ(task.right, expected[i].right) << i;
  }
  // The evaluation screens show 2 tasks (1 right) for 5 points in 13 s, then 3 (1 right) for
  // 3 points in 21 s; each series' tasks come before its score.
  ASSERT_EQ(gradebook.scores.size(), 2U);
  EXPECT_EQ(gradebook.tasks_at_score, (std::vector<std::size_t>{2, 3}));
  const record::GradebookScore& first = gradebook.scores[0];
  EXPECT_EQ((std::vector{first.tasks, first.right, first.wrong, first.points, first.working_time}),
            (std::vector{2, 1, 1, 5, 13}));
  const record::GradebookScore& second = gradebook.scores[1];
  EXPECT_EQ(
      (std::vector{second.tasks, second.right, second.wrong, second.points, second.working_time}),
      (std::vector{3, 1, 2, 3, 21}));
}

// The correct answer is the worked solution's; the range of right answers is
// what the judge accepts typed to two decimals, its bounds included where
// the typed double lies inside the extended tolerance.
TEST(GradebookReportTest, TheCorrectAnswerAndTheRightRangeFollowTheJudge) {
  struct Case {
    std::int16_t p, W;
    const char *correct, *lowest, *highest;
  };
  for (const Case& c :
       {Case{11, 36, "327.27", "327.08", "327.47"}, Case{16, 36, "225.00", "224.80", "225.20"},
        Case{96, 256, "266.67", "266.47", "266.86"}}) {
    const record::GradebookTask task = record::gradebook_task(
        7, {.p = c.p, .W = c.W, .typed = "1", .right = false, .answer_ms = 0});
    EXPECT_EQ(task.correct, c.correct) << c.p << ' ' << c.W;
    EXPECT_EQ(task.lowest_right, c.lowest) << c.p << ' ' << c.W;
    EXPECT_EQ(task.highest_right, c.highest) << c.p << ' ' << c.W;
  }
}

TEST(GradebookReportTest, TheTypedAnswerLeavesAsUtf8) {
  // Code page 850's 0x94 is ö: whatever the field took is passed on as the pupil saw it.
  const record::GradebookTask task = record::gradebook_task(
      1, {.p = 11, .W = 36, .typed = "3\x94", .right = false, .answer_ms = 0});
  EXPECT_EQ(task.typed, "3\xC3\xB6");
}

}  // namespace
