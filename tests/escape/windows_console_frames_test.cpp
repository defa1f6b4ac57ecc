#include <gtest/gtest.h>

#include "escape/capabilities.h"
#include "escape/output_charset.h"
#include "escape/renderer.h"
#include "escape/size_notice.h"
#include "harness/model_comparison.h"
#include "harness/virtual_terminal.h"
#include "support/lesson_runner.h"
#include "support/reference_lesson.h"

namespace escape {
namespace {

using terminal_test::first_difference;
using terminal_test::VirtualTerminal;

// What the Windows edition sends a console that takes escape sequences
// (Windows 10 and later, Windows Terminal), a path wine never takes: every
// frame of a whole lesson, in UTF-8 as the console is written, shows exactly
// what the model holds, and so does the next one after the window was too
// small for a while and showed the request for a larger one.
TEST(WindowsConsoleFramesTest, EveryFrameOfALessonReachesTheConsole) {
  test_support::PacedPlatform platform;
  ASSERT_TRUE(test_support::run_reference_lesson(platform).finished);
  ASSERT_GT(platform.frames().size(), 100u);

  const OutputCharset utf8;
  Renderer renderer(kWindowsConsole, utf8);
  VirtualTerminal console(80, 25);
  const std::size_t shrunk_at = platform.frames().size() / 2;
  std::size_t index = 0;
  for (const test_support::Frame& frame : platform.frames()) {
    if (index == shrunk_at) {
      console.resize(60, 20);
      renderer.invalidate();
      console.feed(size_notice(60, 20, utf8));
      EXPECT_NE(console.text().find("Das Fenster ist zu klein für die Lektion."), std::string::npos)
          << console.text();
      console.resize(80, 25);
      renderer.invalidate();
    }
    console.feed(renderer.frame(frame.grid));
    ASSERT_EQ(first_difference(console, frame.grid, kWindowsConsole.colours), "")
        << "frame " << index << " at " << frame.at_ms << " ms";
    ++index;
  }
}

}  // namespace
}  // namespace escape
