#include "terminal/signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace terminal {
namespace {

// The handlers are process-wide: a second instance must neither take them
// over nor, when it goes, take them away from the first.
TEST(SignalHandlersTest, ASecondInstanceLeavesTheFirstInCharge) {
  SignalHandlers first;
  ASSERT_TRUE(first.active());
  {
    SignalHandlers second;
    EXPECT_FALSE(second.active());
    EXPECT_EQ(second.wake_fd(), -1);
  }
  ASSERT_GE(first.wake_fd(), 0);
  raise(SIGWINCH);
  EXPECT_EQ(first.take_events() & kWindowResized, kWindowResized);
  EXPECT_EQ(first.take_events(), 0u) << "events are taken once";
}

TEST(SignalHandlersTest, HandlersCanBeInstalledAgainAfterTheFirstGoes) {
  std::optional<SignalHandlers> handlers(std::in_place);
  handlers.reset();
  handlers.emplace();
  EXPECT_TRUE(handlers->active());
  EXPECT_GE(handlers->wake_fd(), 0);
}

}  // namespace
}  // namespace terminal
