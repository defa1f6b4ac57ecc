#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/screen.h"
#include "pupil/key_tokens.h"
#include "pupil/lesson_screen.h"
#include "support/test_platform.h"

namespace pupil {

// The test platform with a pupil at the keyboard who types the fuzzer's
// tokens whenever the lesson waits for a key with none queued, and who
// checks what the lesson must always hold: the cursor inside the active
// window at every frame; at every evaluation the tasks worked equal the
// right plus the wrong answers, no count negative, more tasks than at the
// evaluation before, points from 0 to 10, and the working time the time
// since the start (unless the run passed midnight); no key read once the
// pupil answered n or the farewell began.
//
// The first three bytes set the time of day at the start, the rest are
// tokens.
class FuzzPupil : public test_support::TestPlatform {
 public:
  FuzzPupil(const std::uint8_t* data, std::size_t size);

  // The screen whose active window the cursor must stay in.
  void watch(const console::Screen& screen) { screen_ = &screen; }

  // Whether the pupil's last answer at an evaluation was n.
  [[nodiscard]] bool answered_no() const { return answered_no_; }
  [[nodiscard]] int evaluations() const { return evaluations_; }

  void update_screen(const console::CellGrid& grid) override;

 private:
  void await_key() override;
  void check_cursor(const console::CellGrid& grid) const;
  void check_evaluation(const EvaluationCounts& counts);
  void check_working_time(const EvaluationCounts& counts);

  std::uint32_t start_ms_of_day_ = 0;
  KeyTokens tokens_;
  const console::Screen* screen_ = nullptr;
  std::optional<EvaluationCounts> last_evaluation_;
  int evaluations_ = 0;
  bool drawn_since_wait_ = false;
  bool answered_no_ = false;
};

}  // namespace pupil
