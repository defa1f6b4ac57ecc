#include "pupil/fuzz_pupil.h"

#include "fuzz_check.h"

namespace pupil {

void FuzzPupil::present(const console::CellGrid& grid) {
  check_cursor(grid);
  TestPlatform::present(grid);
}

void FuzzPupil::check_cursor(const console::CellGrid& grid) const {
  if (screen_ == nullptr) return;
  const auto x = static_cast<std::uint32_t>(grid.cursor_x());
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
  if (last_evaluation_ && last_evaluation_->worked != counts.worked) {
    fuzz_check(counts.worked > last_evaluation_->worked, "a series without a task");
  }
  fuzz_check(counts.worked >= 1, "an evaluation before any task");
  last_evaluation_ = counts;
}

void FuzzPupil::wait_for_key() {
  fuzz_check(!answered_no_, "a key was read after the answer n");
  fuzz_check(!farewell_on(shown()), "the farewell waited for a key");
  if (keys_left() == 0 && !tokens_.done()) {
    const auto counts = evaluation_on(shown());
    if (counts) {
      // The same evaluation waits again after keys it passes over.
      if (!last_evaluation_ || last_evaluation_->worked != counts->worked) ++evaluations_;
      check_evaluation(*counts);
    }
    const std::vector<console::KeyEvent> keys = tokens_.next(shown());
    answered_no_ = counts && ends_lesson_at_evaluation(keys);
    for (const console::KeyEvent& key : keys) press(key, now_ms());
  }
  TestPlatform::wait_for_key();
}

}  // namespace pupil
