/*
 * Records every frame of one fixed lesson: a LessonScript sets up a name, two series of answers
 * and the keys between them on a PacedPlatform, lesson::run plays them, and the grids the platform
 * captured are copied out in order.
 */
#include "output/scripted_lesson.h"

#include <stdexcept>

#include "lesson/lesson.h"
#include "support/lesson_runner.h"

namespace bench {

std::vector<console::CellGrid> scripted_lesson_frames() {
  test_support::PacedPlatform platform;
  test_support::LessonScript(platform)
      .name("Anna")
      .series({test_support::right_answer(11, 36), test_support::wrong_answer(16, 36)})
      .keys("j")
      .series({test_support::wrong_answer(96, 101), test_support::right_answer(11, 256)})
      .keys("n");
  const test_support::LessonRun run = test_support::run_lesson(platform, lesson::run);
  if (!run.finished) throw std::runtime_error("the scripted lesson did not reach its end");
  std::vector<console::CellGrid> frames;
  frames.reserve(platform.frames().size());
  for (const test_support::Frame& frame : platform.frames()) frames.push_back(frame.grid);
  return frames;
}

}  // namespace bench
