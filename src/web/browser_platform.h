#pragma once

#include <cstdint>
#include <optional>

#include "console/cell_grid.h"
#include "console/pause_schedule.h"
#include "console/platform.h"
#include "web/unseen_rows.h"

namespace web {

// The console platform in a browser page: the latest grid is painted right
// before the program waits (a pause, a key, the end) or sounds the alert,
// since the page shows nothing new while the program runs; keys come from
// the page's queue;
// waiting suspends on a promise of the page, so an idle page does nothing.
// Keys that are queued already (a paste) need no waiting: then the browser
// gets a turn after at most kWorkMs of work, so the page never freezes.
class BrowserPlatform final : public console::Platform {
 public:
  BrowserPlatform();

  console::LocalTime local_time() override;
  std::uint32_t tick_ms() override;
  std::uint64_t steady_ms() override;
  void expect_input(console::InputKind kind) override;
  void update_screen(const console::CellGrid& grid) override;

 private:
  static constexpr double kWorkMs = 30;

  void draw(const console::CellGrid& grid) override;
  bool key_waiting() override;
  std::optional<console::KeyEvent> next_key() override;
  void await_key() override;
  void pause(std::uint32_t ms) override;
  void sound_alert() override;
  void give_turn_when_due();

  console::PauseSchedule pauses_;
  UnseenRows unseen_;
  double turn_at_ms_ = 0;
};

}  // namespace web
