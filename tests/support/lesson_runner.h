#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "support/test_platform.h"

namespace test_support {

// A test platform that hands out its scripted input one answer at a time:
// an answer is typed only once the program waits for a key with nothing
// left to read, so each answer meets the screen that asks for it. Keys
// scripted with type() and enter() keep their own timing and come first.
// Each read of the tick count (one per task) takes the next scripted seed.
class PacedPlatform : public TestPlatform {
 public:
  void answer(std::string_view utf8);
  void answer(const console::KeyEvent& key);  // a key the text cannot give, such as Alt+F3
  void seed_next_task(std::uint32_t seed);

  // The screen at each moment an answer was handed out, in order.
  [[nodiscard]] const std::vector<Frame>& asked() const { return asked_; }
  // The kind of input the program expected at each of those moments.
  [[nodiscard]] const std::vector<std::optional<console::InputKind>>& asked_kinds() const {
    return asked_kinds_;
  }

  std::uint32_t tick_ms() override;

 protected:
  void await_key() override;

 private:
  std::deque<std::vector<console::KeyEvent>> answers_;
  std::deque<std::uint32_t> seeds_;
  std::vector<Frame> asked_;
  std::vector<std::optional<console::InputKind>> asked_kinds_;
};

// A tick count whose first draws make a task of rate p and part W.
std::uint32_t seed_for(std::int16_t p, std::int16_t W);

// One task of a script: the operands it is to have and what the pupil types.
struct TaskScript {
  std::int16_t p;
  std::int16_t W;
  std::string answer;  // without Enter
  bool wrong;          // the worked solution then wants one more Enter
};
TaskScript right_answer(std::int16_t p, std::int16_t W);
TaskScript wrong_answer(std::int16_t p, std::int16_t W);

// Builds the pupil's side of a lesson, answer by answer.
class LessonScript {
 public:
  explicit LessonScript(PacedPlatform& platform) : platform_(platform) {}

  LessonScript& name(std::string_view utf8);  // the name, then Enter at the greeting
  LessonScript& series(const std::vector<TaskScript>& tasks);  // count, then the tasks
  LessonScript& line(std::string_view utf8);                   // any line, Enter added
  LessonScript& keys(std::string_view utf8);                   // keys without Enter
  LessonScript& key(const console::KeyEvent& key);

 private:
  PacedPlatform& platform_;
};

struct LessonRun {
  bool finished = false;  // the lesson returned rather than running out of keys
  int exit_status = -1;
};

// Runs `lesson` on a fresh console over `platform` until it returns or the
// script runs out.
using LessonEntry = int (*)(console::Console&);
LessonRun run_lesson(PacedPlatform& platform, LessonEntry lesson);

// The frames the platform kept, searched for a text anywhere on the screen.
const Frame* first_frame_showing(const TestPlatform& platform, std::string_view utf8);
const Frame* last_frame_showing(const TestPlatform& platform, std::string_view utf8);
// The frame one of those found; none throws, naming the text and showing the
// last screen, so a golden test fails with a dump instead of reading null.
const Frame& found(const Frame* frame, const TestPlatform& platform, std::string_view utf8);

}  // namespace test_support
