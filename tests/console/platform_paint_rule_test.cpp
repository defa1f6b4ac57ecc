/*
 * LoggingPlatform answers Platform's hooks by logging them, so the tests can see when the base
 * class draws. update_screen hands over a grid, and only the latest grid handed over is drawn, at
 * the next wait. A sleep or an alert always draws first. wait_for_key and poll_key draw only when
 * no key is waiting, and a grid already drawn is not drawn again, not even by paint.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "console/cell_grid.h"
#include "console/platform.h"

namespace {

// A platform whose keys are typed ahead into a queue, and which writes down
// what the rule asks of it, in order: "draw <cursor x>", "await", "pause",
// "alert".
class LoggingPlatform final : public console::Platform {
 public:
  std::deque<console::KeyEvent> keys;
  std::vector<std::string> log;

  // Only the cursor column differs between grids, so the logged "draw" shows which hand-over was
  // drawn.
  void hand_over(int cursor_x) {
    console::CellGrid grid;
    grid.set_cursor(cursor_x, 1);
    update_screen(grid);
  }

  // Fixed zero clocks: the paint rule does not depend on time.
  console::LocalTime local_time() override { return {}; }
  std::uint32_t tick_ms() override { return 0; }
  std::uint64_t steady_ms() override { return 0; }

 private:
  void draw(const console::CellGrid& grid) override {
    log.push_back("draw " + std::to_string(grid.cursor_x()));
  }
  bool key_waiting() override { return !keys.empty(); }
  std::optional<console::KeyEvent> next_key() override {
    if (keys.empty()) return std::nullopt;
    const console::KeyEvent key = keys.front();
    keys.pop_front();
    return key;
  }
  // Logs the wait, then queues a default key so the wait is satisfied at once.
  void await_key() override {
    log.emplace_back("await");
    keys.emplace_back();
  }
  void pause(std::uint32_t /*ms*/) override { log.emplace_back("pause"); }
  void sound_alert() override { log.emplace_back("alert"); }
};

struct WaitCase {
  const char* name;
  int keys_typed_ahead;
  std::function<void(console::Platform&)> wait;
  std::vector<std::string> expected;
};

TEST(PlatformPaintRuleTest, EachWaitPaintsTheLatestScreenFirstUnlessAKeyIsWaiting) {
  const WaitCase cases[] = {
      {"pause", 0, [](console::Platform& p) { p.sleep_ms(10); }, {"draw 7", "pause"}},
      {"pause, key waiting", 1, [](console::Platform& p) { p.sleep_ms(10); }, {"draw 7", "pause"}},
      {"alert", 0, [](console::Platform& p) { p.alert(); }, {"draw 7", "alert"}},
      {"wait for a key", 0, [](console::Platform& p) { p.wait_for_key(); }, {"draw 7", "await"}},
      {"wait, key waiting", 1, [](console::Platform& p) { p.wait_for_key(); }, {}},
      {"key test finding none",
       0,
       [](console::Platform& p) { EXPECT_FALSE(p.poll_key()); },
       {"draw 7"}},
      {"key test finding one", 1, [](console::Platform& p) { EXPECT_TRUE(p.poll_key()); }, {}},
  };
  for (const WaitCase& c : cases) {
    LoggingPlatform platform;
    // Default-built KeyEvents serve as keys typed ahead; only their number matters to key_waiting.
    platform.keys.resize(static_cast<std::size_t>(c.keys_typed_ahead));
    platform.hand_over(3);
    platform.hand_over(7);  // many hand-overs, one frame: the latest
    c.wait(platform);
    EXPECT_EQ(platform.log, c.expected) << c.name;
  }
}

TEST(PlatformPaintRuleTest, ABurstOfTypedKeysCostsOneFrameAndAPaintedScreenNone) {
  LoggingPlatform platform;
  platform.keys.resize(3);
  for (int x = 1; x <= 3; ++x) {
    platform.hand_over(x);  // the echo of each key
    // A key is waiting each time, so none of the first three echoes is drawn.
    EXPECT_TRUE(platform.poll_key());
  }
  platform.hand_over(4);
  EXPECT_FALSE(platform.poll_key());
  platform.wait_for_key();  // nothing handed over since: no second frame
  platform.paint();
  // Only grid 4 was drawn, at the empty poll; wait_for_key found no new hand-over to draw, and
  // paint drew nothing.
  EXPECT_EQ(platform.log, (std::vector<std::string>{"draw 4", "await"}));
}

}  // namespace
