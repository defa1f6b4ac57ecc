#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/cell_grid.h"
#include "console/platform.h"
#include "support/screen_dump.h"

namespace test_support {

// Thrown by wait_for_key when the script has no key left: a run that wants
// more keys than the test gave ends there instead of hanging.
struct KeysExhausted {};

// A frame the pupil saw: the grid painted at a wait and the virtual time.
struct Frame {
  std::uint32_t at_ms = 0;
  console::CellGrid grid;
};

// In-memory platform: scripted keys, a virtual clock that sleeps advance
// without real time passing, counted alerts, and the screen painted as a
// frame whenever the program waits, by the rule every platform follows. The
// scripted pupil types each key only when the program looks for one, so no
// key is ever waiting ahead: every key test paints first, and a test sees
// the screen at each step of its script.
class TestPlatform : public console::Platform {
 public:
  TestPlatform();

  // --- scripting keys (each press is followed by its release) ---
  // Queues the UTF-8 text as key presses of a German PC keyboard, due at
  // `at_ms` (0: at once). '\n' and '\r' are each one Enter (13, scan 28);
  // '\b' is Backspace, '\t' Tab, '\x1b' Escape. Keys come out in the order
  // queued, each once the virtual clock has reached its due time.
  void type(std::string_view utf8, std::uint32_t at_ms = 0);
  void enter(std::uint32_t at_ms = 0);
  // One raw event, no release added.
  void press(const console::KeyEvent& event, std::uint32_t at_ms = 0);
  [[nodiscard]] std::size_t keys_left() const;

  // --- clock ---
  // The local time now, on today's date; the steady clock runs on untouched,
  // as when the wall clock is set during a run.
  void set_local_time(console::LocalTime time);
  // The local date today (2025-09-01 unless set); it turns at midnight.
  void set_local_date(std::chrono::year_month_day date);
  void set_tick(std::uint32_t tick);  // the tick count now
  [[nodiscard]] std::uint32_t now_ms() const { return now_ms_; }

  // --- what the platform saw ---
  [[nodiscard]] int alerts() const { return alerts_; }
  // The screen the console handed over last: what the next wait shows.
  [[nodiscard]] const console::CellGrid& shown() const;
  // The frames painted, in order: the screen at each wait (a pause, a wait
  // for a key, a key test) or alert where it had changed.
  [[nodiscard]] const std::vector<Frame>& frames() const { return frames_; }
  // The screens at each moment the program waited for a key, in order.
  [[nodiscard]] const std::vector<Frame>& waits() const { return waits_; }
  void keep_frames(bool keep) { keep_frames_ = keep; }
  // The kind of input the program said it reads next, none before the first.
  [[nodiscard]] std::optional<console::InputKind> expected_input() const { return expected_; }

  // --- console::Platform ---
  console::LocalTime local_time() override;
  std::uint32_t tick_ms() override;
  std::uint64_t steady_ms() override { return now_ms_; }
  void expect_input(console::InputKind kind) override { expected_ = kind; }

 protected:
  // Keeps the screen as a frame; throws KeysExhausted when the script is done.
  void await_key() override;

 private:
  void draw(const console::CellGrid& grid) override;
  bool key_waiting() override { return false; }
  std::optional<console::KeyEvent> next_key() override;
  void pause(std::uint32_t ms) override { now_ms_ += ms; }
  void sound_alert() override { ++alerts_; }

  struct Scripted {
    std::uint32_t due_ms;
    console::KeyEvent event;
  };
  std::deque<Scripted> script_;
  std::uint32_t now_ms_ = 0;
  // Whole days the local clock has passed midnight since now_ms_ = 0.
  [[nodiscard]] std::int64_t days_passed() const;

  std::uint32_t time_base_ms_ = 0;  // local time of day at now_ms_ = 0, in ms
  std::chrono::sys_days date_base_ =
      std::chrono::year_month_day{std::chrono::year{2025}, std::chrono::September,
                                  std::chrono::day{1}};  // the local date at now_ms_ = 0
  std::uint32_t tick_base_ = 0;
  int alerts_ = 0;
  bool keep_frames_ = true;
  std::optional<console::InputKind> expected_;
  std::vector<Frame> frames_;
  std::vector<Frame> waits_;
};

// Key events of a PC keyboard, for scripts.
console::KeyEvent plain_key(std::uint8_t cp850, std::uint8_t scan_code = 0);
console::KeyEvent special_key(std::uint8_t scan_code, bool enhanced = true);

}  // namespace test_support
