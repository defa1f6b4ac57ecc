#include "web/browser_platform.h"

#include <array>
#include <cmath>

#include "console/run.h"
#include "web/input_kinds.h"
#include "web/page_bridge.h"
#include "web/page_key.h"

namespace web {
namespace {

constexpr auto kNsPerMs = static_cast<double>(console::kNsPerMs);

std::int64_t now_ns() {
  return std::llround(prozent_now() * kNsPerMs);
}

}  // namespace

BrowserPlatform::BrowserPlatform() : turn_at_ms_(prozent_now()) {}

// A key already queued is taken without a frame: a paste costs a frame per
// turn of the browser, not one per key.
bool BrowserPlatform::key_waiting() {
  if (prozent_key_queued() == 0) return false;
  give_turn_when_due();
  return true;
}

std::optional<console::KeyEvent> BrowserPlatform::next_key() {
  std::array<std::int32_t, 3> key{};
  if (prozent_take_key(key.data()) == 0) return std::nullopt;
  return page_key(key[0], key[1], key[2]);
}

void BrowserPlatform::await_key() {
  pauses_.restart();
  if (prozent_wait_for_key() != 0) {
    turn_at_ms_ = prozent_now();
  } else {
    give_turn_when_due();
  }
}

void BrowserPlatform::pause(std::uint32_t ms) {
  const std::int64_t end = pauses_.begin(now_ns(), ms);
  prozent_wait_until(static_cast<double>(end) / kNsPerMs);
  turn_at_ms_ = prozent_now();
}

void BrowserPlatform::sound_alert() {
  prozent_beep();
}

console::LocalTime BrowserPlatform::local_time() {
  std::array<std::int32_t, 7> time{};
  prozent_local_time(time.data());
  return {static_cast<std::uint16_t>(time[0]), static_cast<std::uint16_t>(time[1]),
          static_cast<std::uint16_t>(time[2]), static_cast<std::uint16_t>(time[3]),
          static_cast<std::uint16_t>(time[4]), static_cast<std::uint16_t>(time[5]),
          static_cast<std::uint16_t>(time[6])};
}

std::uint32_t BrowserPlatform::tick_ms() {
  // The epoch's milliseconds modulo 2^32: a fresh seed on every page load.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(prozent_epoch_ms()));
}

std::uint64_t BrowserPlatform::steady_ms() {
  // performance.now(): monotonic from the page's load, untouched by the wall clock.
  return static_cast<std::uint64_t>(prozent_now());
}

void BrowserPlatform::expect_input(console::InputKind kind) {
  prozent_expect_input(input_kind_name(kind).data());
}

// The page shows nothing new while the program runs: its turn is a wait.
void BrowserPlatform::give_turn_when_due() {
  if (prozent_now() - turn_at_ms_ < kWorkMs) return;
  paint();
  prozent_give_turn();
  turn_at_ms_ = prozent_now();
}

// The page's screen reader hears what no frame shows.
void BrowserPlatform::update_screen(const console::CellGrid& grid) {
  unseen_.hand_over(grid, [](int y, const console::Cell* row) { prozent_unseen_row(row, y); });
  Platform::update_screen(grid);
}

void BrowserPlatform::draw(const console::CellGrid& grid) {
  unseen_.shown(grid);
  prozent_paint(&grid.at(1, 1), grid.cursor_x(), grid.cursor_y());
}

}  // namespace web
