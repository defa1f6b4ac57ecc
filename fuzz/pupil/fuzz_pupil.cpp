/*
 * Plays the pupil through the test platform's hooks: the constructor sets the starting clock from
 * the first three bytes and gives the rest to KeyTokens. update_screen checks the cursor on each
 * frame and marks the screen drawn; await_key, when no key is queued, checks any evaluation shown
 * and types tokens until keys are queued. The drawn flag, cleared at each wait, limits the
 * working-time check to evaluations drawn since the last wait.
 */
#include "pupil/fuzz_pupil.h"

#include <algorithm>

#include "fuzz_check.h"

namespace pupil {
namespace {

constexpr std::uint32_t kDayMs = 24U * 60U * 60U * 1000U;
constexpr std::size_t kClockBytes = 3;

std::uint32_t time_of_day_ms(const std::uint8_t* data, std::size_t size) {
  std::uint32_t seconds = 0;
  // Reads up to three bytes big-endian as seconds, a missing byte counting as zero, then wraps
  // them to one day: 00 0E 10 gives 3600 s, so 3,600,000 ms.
  for (std::size_t i = 0; i < kClockBytes; ++i) seconds = seconds << 8 | (i < size ? data[i] : 0);
  return seconds % (kDayMs / 1000) * 1000;
}

// Splits the milliseconds of the day into hours, minutes, seconds and milliseconds: 3,600,000
// gives 1:00:00.000.
console::LocalTime local_time_of(std::uint32_t ms) {
  return {static_cast<std::uint16_t>(ms / 3'600'000), static_cast<std::uint16_t>(ms / 60'000 % 60),
          static_cast<std::uint16_t>(ms / 1000 % 60), static_cast<std::uint16_t>(ms % 1000)};
}

}  // namespace

FuzzPupil::FuzzPupil(const std::uint8_t* data, std::size_t size)
    : start_ms_of_day_(time_of_day_ms(data, size)),
      tokens_(data + std::min(size, kClockBytes), size - std::min(size, kClockBytes)) {
  set_local_time(local_time_of(start_ms_of_day_));
}

void FuzzPupil::update_screen(const console::CellGrid& grid) {
  check_cursor(grid);
  drawn_since_wait_ = true;
  TestPlatform::update_screen(grid);
}

void FuzzPupil::check_cursor(const console::CellGrid& grid) const {
  // Nothing is checked until watch gives a screen.
  if (screen_ == nullptr) return;
  const auto x = static_cast<std::uint32_t>(grid.cursor_x());
  // A negative coordinate cast to unsigned becomes large, so it fails the check too.
  const auto y = static_cast<std::uint32_t>(grid.cursor_y());
  fuzz_check(x >= screen_->WINDMINX && x <= screen_->WINDMAXX && y >= screen_->WINDMINY &&
                 y <= screen_->WINDMAXY,
             "the cursor left the active window");
}

void FuzzPupil::check_evaluation(const EvaluationCounts& counts) {
  fuzz_check(counts.worked == counts.worked_again, "the evaluation shows two task counts");
  fuzz_check(counts.worked == counts.right + counts.wrong, "GELOEST = KORREKT + FEHLER");
  fuzz_check(counts.right >= 0 && counts.wrong >= 0, "a negative count");
  fuzz_check(counts.points >= 0 && counts.points <= 10, "points outside 0 to 10");
  // An unchanged count is the same evaluation waiting again, so only a change must be an increase.
  if (last_evaluation_ && last_evaluation_->worked != counts.worked) {
    fuzz_check(counts.worked > last_evaluation_->worked, "a series without a task");
  }
  fuzz_check(counts.worked >= 1, "an evaluation before any task");
  // Keys the question passes over make it wait again, its time unchanged.
  if (drawn_since_wait_) check_working_time(counts);
  last_evaluation_ = counts;
}

// The lesson reads the clock at start before any pause (virtual time 0, a
// whole second of the day) and at the evaluation just before it waits (now):
// the seconds between, across midnight too.
void FuzzPupil::check_working_time(const EvaluationCounts& counts) {
  // Example: 125,000 ms since the start is 125 s, which the screen must show as 2 min 5 s.
  const auto since_start = static_cast<int>(now_ms() / 1000);
  fuzz_check(counts.seconds >= 0 && counts.seconds <= 59, "working time seconds outside 0 to 59");
  fuzz_check(counts.minutes * 60 + counts.seconds == since_start,
             "the working time is not the time since the start");
}

void FuzzPupil::await_key() {
  fuzz_check(!answered_no_, "a key was read after the answer n");
  fuzz_check(!farewell_on(shown()), "the farewell waited for a key");
  if (keys_left() == 0 && !tokens_.done()) {
    const auto counts = evaluation_on(shown());
    if (counts) {
      // The same evaluation waits again after keys it passes over.
      if (!last_evaluation_ || last_evaluation_->worked != counts->worked) ++evaluations_;
      check_evaluation(*counts);
    }
    // Each pause token adds to due_ms, so the keys after it fall due later; a pause yields no
    // keys, so the loop reads on.
    std::uint32_t due_ms = now_ms();
    while (keys_left() == 0 && !tokens_.done()) {
      const KeyTokens::Typing typing = tokens_.next(shown());
      due_ms += typing.pause_ms;
      // Each pass overwrites the flag, so only the last typing's keys count, and only while an
      // evaluation is shown.
      answered_no_ = counts && ends_lesson_at_evaluation(typing.keys);
      for (const console::KeyEvent& key : typing.keys) press(key, due_ms);
    }
  }
  // Cleared before waiting, so the next evaluation's working time is checked only once it is drawn
  // again.
  drawn_since_wait_ = false;
  TestPlatform::await_key();
}

}  // namespace pupil
