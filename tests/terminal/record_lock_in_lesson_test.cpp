/*
 * Runs the scripted reference lesson with a record whose lock a LockHolder already holds, and
 * checks that the lesson goes on as if there were no record. Every frame must match, in time and
 * grid, a second run of the same script without a record. An evaluation observer lets the lock go
 * at the second evaluation and keeps what the file held at that moment. The test expects that to
 * be empty, and both result lines to be in the file after the run.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>

#include <cstdio>
#include <optional>
#include <string>
#include <utility>

#include "console/run.h"
#include "harness/lock_holder.h"
#include "lesson/evaluation_observer.h"
#include "lesson/lesson.h"
#include "record/appended_lines.h"
#include "record/csv_line.h"
#include "record/record_file.h"
#include "record/recorded_lesson.h"
#include "support/lesson_runner.h"
#include "support/reference_lesson.h"
#include "terminal/locked_append_file.h"

namespace {

// At the second evaluation: what the file held then, and the lock let go.
class LetGoAtSecondEvaluation final : public lesson::EvaluationObserver {
 public:
  LetGoAtSecondEvaluation(LockHolder& other, std::string path)
      : other_(other), path_(std::move(path)) {}

  void evaluation_shown(const lesson::EvaluationShown& /*evaluation*/) override {
    // Pre-increment from 0, so only the second call acts and the lock stays held through the first
    // evaluation.
    if (++evaluations_ != 2) return;
    // Read before the lock is let go, so it shows only what reached the file while the lock was
    // held.
    held_meanwhile = file_contents(path_);
    other_.let_go();
  }

  std::string held_meanwhile;

 private:
  LockHolder& other_;
  std::string path_;
  int evaluations_ = 0;
};

TEST(RecordLockInLessonTest, ALockHeldElsewhereNeverHoldsTheLessonAndTheLineLandsLater) {
  std::string pattern = testing::TempDir() + "prozent_lock_XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::string path = pattern + "/ergebnisse.csv";
  LockHolder other(path);  // another pupil's program, in the middle of its append
  ASSERT_TRUE(other.held());

  std::string refusal;
  std::optional<record::RecordedLesson> recorded =
      record::RecordedLesson::open(path, record::open_record_file<terminal::LockedAppendFile>,
                                   {.edition = "Terminal", .login = "anna"}, refusal);
  ASSERT_TRUE(recorded) << refusal;
  test_support::PacedPlatform platform;
  platform.set_local_time({10, 0, 0, 0});
  test_support::script_reference_lesson(platform);
  LetGoAtSecondEvaluation let_go(other, path);
  const int status =
      console::run([&]() -> console::Platform& { return platform; },
                   [&](console::Platform& on) { return recorded->run_on(on, &let_go); });
  EXPECT_EQ(status, 0);

  // Every screen as without the record: the evaluation whole, the keys read.
  test_support::PacedPlatform plain;
  // Same start time and script as the recorded run, so the frames of the two runs are comparable.
  plain.set_local_time({10, 0, 0, 0});
  test_support::script_reference_lesson(plain);
  ASSERT_TRUE(test_support::run_lesson(plain, lesson::run).finished);
  // Equal counts and equal `at_ms` mean that waiting on the lock neither added nor delayed a
  // frame.
  ASSERT_EQ(platform.frames().size(), plain.frames().size());
  for (std::size_t i = 0; i < plain.frames().size(); ++i) {
    EXPECT_EQ(platform.frames()[i].at_ms, plain.frames()[i].at_ms) << "frame " << i;
    EXPECT_TRUE(platform.frames()[i].grid == plain.frames()[i].grid) << "frame " << i;
  }
  // The first line waited while the lock was held, and went with the second.
  EXPECT_EQ(let_go.held_meanwhile, "");
  const std::string written = file_contents(path);
  EXPECT_TRUE(written.starts_with(record::kFileStart)) << written;
  EXPECT_NE(written.find(";Jörg;anna;1;2;1;1;5;13;"), std::string::npos) << written;
  EXPECT_NE(written.find(";Jörg;anna;2;3;1;2;3;21;"), std::string::npos) << written;
  EXPECT_EQ(recorded->finish(), "");
  std::remove(path.c_str());
  rmdir(pattern.c_str());
}

}  // namespace
