#include "support/reference_lesson.h"

namespace test_support {

void script_reference_lesson(PacedPlatform& platform) {
  LessonScript(platform)
      .name("Jörg")
      .series({right_answer(11, 36), wrong_answer(16, 36)})
      .keys("j")
      .series({wrong_answer(11, 36)})
      .keys("n");
}

}  // namespace test_support
