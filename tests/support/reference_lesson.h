#pragma once

#include "support/lesson_runner.h"

namespace test_support {

// The whole lesson the rendering and record tests share: Jörg answers a first
// series of two tasks, one right and one wrong, asks for another series with
// j, answers its one task wrong and ends with n. The evaluations show 2 tasks
// (1 right, 1 wrong), then 3 (1 right, 2 wrong).
void script_reference_lesson(PacedPlatform& platform);

// That lesson run to its end on `platform`, every frame kept: what the tests
// that walk through all its frames start from.
LessonRun run_reference_lesson(PacedPlatform& platform);

}  // namespace test_support
