/*
 * Queues the shared reference lesson's answers and runs it with lesson::run. The script must be
 * queued before the run, because answers are only handed out as the program waits.
 */
#include "support/reference_lesson.h"

#include "lesson/lesson.h"

namespace test_support {

void script_reference_lesson(PacedPlatform& platform) {
  LessonScript(platform)
      .name("Jörg")
      .series({right_answer(11, 36), wrong_answer(16, 36)})
      .keys("j")
      .series({wrong_answer(11, 36)})
      .keys("n");
}

LessonRun run_reference_lesson(PacedPlatform& platform) {
  script_reference_lesson(platform);
  return run_lesson(platform, lesson::run);
}

}  // namespace test_support
