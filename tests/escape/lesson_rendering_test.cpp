#include <gtest/gtest.h>

#include "escape/renderer.h"
#include "harness/model_comparison.h"
#include "harness/virtual_terminal.h"
#include "support/lesson_runner.h"
#include "support/reference_lesson.h"

namespace escape {
namespace {

using terminal_test::first_difference;
using terminal_test::VirtualTerminal;

// Every frame of a whole lesson, drawn by the renderer into a terminal
// emulator, shows exactly what the model holds.
TEST(LessonRenderingTest, EveryFrameOfALessonReachesTheTerminal) {
  test_support::PacedPlatform platform;
  ASSERT_TRUE(test_support::run_reference_lesson(platform).finished);
  ASSERT_GT(platform.frames().size(), 100u);

  const OutputCharset charset;
  for (const ColourMode mode : {ColourMode::kAnsi8, ColourMode::kAnsi16, ColourMode::kIndexed256,
                                ColourMode::kTrueColour}) {
    VirtualTerminal vt(80, 25);
    Renderer renderer(TerminalCapabilities{mode, true, true, true}, charset);
    std::size_t index = 0;
    for (const test_support::Frame& frame : platform.frames()) {
      vt.feed(renderer.frame(frame.grid));
      ASSERT_EQ(first_difference(vt, frame.grid, mode), "")
          << "frame " << index << " at " << frame.at_ms << " ms";
      ++index;
    }
  }
}

}  // namespace
}  // namespace escape
