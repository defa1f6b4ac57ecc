/*
 * pause_end computes when a pause of ms milliseconds ends, from the previous pause's end and the
 * current time. As the cases show, if now lies within ms of the previous end, before or after it
 * inclusive, the pause ends ms after that previous end; otherwise it ends ms after now.
 * PauseSchedule keeps the previous end across begin calls, and restart forgets it.
 */
#include "console/pause_schedule.h"

#include <gtest/gtest.h>

#include <optional>

namespace console {
namespace {

// One millisecond in the time unit of now and of the returned end.
constexpr std::int64_t kMs = 1'000'000;

TEST(PauseScheduleTest, EndOfOnePause) {
  struct Case {
    std::optional<std::int64_t> previous_end;
    std::int64_t now;
    std::uint32_t ms;
    std::int64_t end;
    const char* why;
  };
  const Case cases[] = {
      {std::nullopt, 500 * kMs, 88, 588 * kMs, "no previous pause: from now"},
      {1000 * kMs, 1003 * kMs, 88, 1088 * kMs, "3 ms of drawing are taken from the pause"},
      {1000 * kMs, 1000 * kMs, 20, 1020 * kMs, "nothing between the pauses"},
      {1000 * kMs, 1020 * kMs, 20, 1020 * kMs, "a whole pause behind: it ends at once"},
      {1000 * kMs, 1020 * kMs + 1, 20, 1040 * kMs + 1, "more than a pause behind: from now"},
      {1000 * kMs, 1500 * kMs, 10, 1510 * kMs, "long behind: from now"},
      {1000 * kMs, 990 * kMs, 10, 1010 * kMs, "asked early: still after the previous end"},
      {1000 * kMs, 980 * kMs, 20, 1020 * kMs, "a whole pause early: still after it"},
      {1000 * kMs, 980 * kMs - 1, 20, 1000 * kMs - 1, "the clock went back: from now"},
      {5000 * kMs, 100 * kMs, 88, 188 * kMs, "far back: from now, no frozen screen"},
  };
  // For example, previous end 1000, now 1003 and 88 ms lie within range, so the end is 1000 + 88 =
  // 1088; at now 1020 ms + 1 with 20 ms the range is passed, giving now + 20.
  for (const Case& c : cases) EXPECT_EQ(pause_end(c.previous_end, c.now, c.ms), c.end) << c.why;
}

TEST(PauseScheduleTest, AStarAnimationKeepsItsPaceUntilAKeyIsAwaited) {
  PauseSchedule schedule;
  std::int64_t now = 0;
  std::int64_t end = 0;
  // The first pause starts from now, 0, and ends at 88; each later wake is 2 ms late, under 88, so
  // every end is the previous end plus 88, and 61 stars end at 61 × 88 ms.
  for (int star = 0; star < 61; ++star) {
    end = schedule.begin(now, 88);
    now = end + 2 * kMs;  // woken late and drawing the next star
  }
  EXPECT_EQ(end, 61 * 88 * kMs) << "the lateness of each star does not add up";

  // After restart there is no previous end, so the pause runs from now, however late the key was.
  schedule.restart();
  now += 5000 * kMs;  // the pupil takes 5 s over the next key
  EXPECT_EQ(schedule.begin(now, 100), now + 100 * kMs);
}

}  // namespace
}  // namespace console
