/*
 * A simulated platform whose clock moves only when await_key jumps it to the next due key. Keys
 * wait in a queue with due times, and next_key releases one only once it is due. await_key records
 * the screen at each wait and throws KeysExhausted when the queue is empty. Local time, date and
 * tick derive from the clock plus bases the setters adjust. draw keeps frames only when
 * keep_frames_ is set.
 */
#include "support/test_platform.h"

#include <stdexcept>

#include "console/cp850.h"
#include "support/pc_keyboard.h"

namespace test_support {

namespace {

constexpr std::uint32_t kDayMs = 24U * 60U * 60U * 1000U;

std::uint32_t ms_of_day(const console::LocalTime& time) {
  // 1:02:03.004 gives ((60+2)·60+3)·1000+4 = 3,723,004.
  return ((time.hour * 60U + time.minute) * 60U + time.second) * 1000U + time.millisecond;
}

}  // namespace

TestPlatform::TestPlatform() = default;

void TestPlatform::type(std::string_view utf8, std::uint32_t at_ms) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const console::KeyEvent key = key_for(console::decode_utf8(utf8, pos));
    press(key, at_ms);
    console::KeyEvent release = key;
    release.pressed = false;
    press(release, at_ms);
  }
}

void TestPlatform::enter(std::uint32_t at_ms) {
  type("\n", at_ms);
}

void TestPlatform::press(const console::KeyEvent& event, std::uint32_t at_ms) {
  script_.push_back(Scripted{at_ms, event});
}

std::size_t TestPlatform::keys_left() const {
  return script_.size();
}

void TestPlatform::set_local_time(console::LocalTime time) {
  const std::int64_t days_before = days_passed();
  // Chosen so that local_time's (base + now mod day) mod day equals the wanted time; adding a day
  // keeps the unsigned difference from wrapping. At now 5,000 and wanted 1,000 the base is
  // 86,396,000, and local_time gives (86,396,000+5,000) mod 86,400,000 = 1,000.
  time_base_ms_ = (ms_of_day(time) + kDayMs - now_ms_ % kDayMs) % kDayMs;
  // Setting the time of day keeps today's date.
  date_base_ += std::chrono::days{days_before - days_passed()};
}

void TestPlatform::set_local_date(std::chrono::year_month_day date) {
  date_base_ = std::chrono::sys_days{date} - std::chrono::days{days_passed()};
}

std::int64_t TestPlatform::days_passed() const {
  // Widened to 64 bits so the sum of two 32-bit values cannot wrap.
  return (std::int64_t{time_base_ms_} + std::int64_t{now_ms_}) / std::int64_t{kDayMs};
}

void TestPlatform::set_tick(std::uint32_t tick) {
  // Unsigned wrap-around makes tick_ms return exactly `tick` now and advance with the clock.
  tick_base_ = tick - now_ms_;
}

const console::CellGrid& TestPlatform::shown() const {
  // Before the first frame a default empty grid is returned.
  static const console::CellGrid kNothingYet;
  const console::CellGrid* latest = frame_latch().latest();
  return latest != nullptr ? *latest : kNothingYet;
}

void TestPlatform::draw(const console::CellGrid& grid) {
  if (keep_frames_) frames_.push_back(Frame{now_ms_, grid});
}

std::optional<console::KeyEvent> TestPlatform::next_key() {
  // A key not yet due waits; only await_key moves the clock forward.
  if (script_.empty() || script_.front().due_ms > now_ms_) return std::nullopt;
  const console::KeyEvent event = script_.front().event;
  script_.pop_front();
  return event;
}

void TestPlatform::await_key() {
  // The wait is recorded before the throw, so the screen that ran out of keys is kept.
  waits_.push_back(Frame{now_ms_, shown()});
  if (script_.empty()) throw KeysExhausted{};
  // The clock only ever moves forward, to the next key's due time.
  if (script_.front().due_ms > now_ms_) now_ms_ = script_.front().due_ms;
}

console::LocalTime TestPlatform::local_time() {
  // Milliseconds within the day; hours are ms/3,600,000.
  const std::uint32_t ms = (time_base_ms_ + now_ms_ % kDayMs) % kDayMs;
  const std::chrono::year_month_day date{date_base_ + std::chrono::days{days_passed()}};
  return console::LocalTime{static_cast<std::uint16_t>(ms / 3'600'000U),
                            static_cast<std::uint16_t>(ms / 60'000U % 60U),
                            static_cast<std::uint16_t>(ms / 1000U % 60U),
                            static_cast<std::uint16_t>(ms % 1000U),
                            static_cast<std::uint16_t>(static_cast<int>(date.year())),
                            static_cast<std::uint16_t>(static_cast<unsigned>(date.month())),
                            static_cast<std::uint16_t>(static_cast<unsigned>(date.day()))};
}

std::uint32_t TestPlatform::tick_ms() {
  return tick_base_ + now_ms_;
}

// All other fields keep their defaults.
console::KeyEvent plain_key(std::uint8_t cp850, std::uint8_t scan_code) {
  console::KeyEvent event;
  event.character = cp850;
  event.scan_code = scan_code;
  return event;
}

// A key with no character, only a scan code and the enhanced flag.
console::KeyEvent special_key(std::uint8_t scan_code, bool enhanced) {
  console::KeyEvent event;
  event.scan_code = scan_code;
  event.enhanced = enhanced;
  return event;
}

}  // namespace test_support
