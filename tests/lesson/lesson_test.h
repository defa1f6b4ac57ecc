#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "support/lesson_runner.h"
#include "support/lesson_screens.h"
#include "support/screen_dump.h"

// A whole lesson on the paced platform, started at 10:00:00.000.
class LessonTest : public testing::Test {
 protected:
  LessonTest() { platform.set_local_time({10, 0, 0, 0}); }

  test_support::LessonRun run() { return test_support::run_lesson(platform, lesson::run); }

  // Row y (1-based) of a screen as the pupil reads it, without trailing blanks.
  static std::string row(const console::CellGrid& grid, int y) {
    std::string text = test_support::text_lines(grid)[static_cast<std::size_t>(y - 1)];
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  test_support::PacedPlatform platform;
  test_support::LessonScript script{platform};
};
