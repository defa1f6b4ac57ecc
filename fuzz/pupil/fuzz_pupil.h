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
// evaluation before, and points from 0 to 10; no key read once the pupil
// answered n or the farewell began.
class FuzzPupil : public test_support::TestPlatform {
 public:
  FuzzPupil(const std::uint8_t* data, std::size_t size) : tokens_(data, size) {}

  // The screen whose active window the cursor must stay in.
  void watch(const console::Screen& screen) { screen_ = &screen; }

  // Whether the pupil's last answer at an evaluation was n.
  [[nodiscard]] bool answered_no() const { return answered_no_; }
  [[nodiscard]] int evaluations() const { return evaluations_; }

  void present(const console::CellGrid& grid) override;
  void wait_for_key() override;

 private:
  void check_cursor(const console::CellGrid& grid) const;
  void check_evaluation(const EvaluationCounts& counts);

  KeyTokens tokens_;
  const console::Screen* screen_ = nullptr;
  std::optional<EvaluationCounts> last_evaluation_;
  int evaluations_ = 0;
  bool answered_no_ = false;
};

}  // namespace pupil
