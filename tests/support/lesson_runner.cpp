/*
 * Drives a lesson from a script. LessonScript turns a name, task series and keys into queued
 * answers and seeds on a PacedPlatform. Whenever the program waits with no keys left,
 * PacedPlatform::await_key types the next queued answer and records the screen and the expected
 * input kind. Each tick_ms call takes the next queued seed. run_lesson runs the lesson until it
 * returns or the keys run out, and the frame helpers then search the kept screens for a text.
 */
#include "support/lesson_runner.h"

#include <cstdio>
#include <map>
#include <stdexcept>
#include <utility>

#include "console/cp850.h"
#include "console/random_source.h"
#include "console/run.h"
#include "exercise/operands.h"
#include "support/pc_keyboard.h"

namespace test_support {
namespace {

// The operands a task draws after seeding the random source with `seed`.
std::pair<std::int32_t, std::int32_t> first_operands(std::uint32_t seed) {
  // A fresh platform, so the draw depends only on `seed`: set_tick makes tick_ms return exactly
  // `seed` while its clock stands at 0.
  TestPlatform platform;
  platform.set_tick(seed);
  console::RandomSource random(platform);
  random.RANDOMIZE();
  const exercise::Operands drawn = exercise::draw_operands(random);
  return {drawn.p, drawn.W};
}

// Matches within single rows only, so a text broken across two rows is not found.
bool shows(const console::CellGrid& grid, std::string_view utf8) {
  for (const std::string& row : text_lines(grid)) {
    if (row.find(utf8) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

// The whole string becomes one answer, handed out in one piece; decode_utf8 advances `pos` past
// each code point.
void PacedPlatform::answer(std::string_view utf8) {
  std::vector<console::KeyEvent> keys;
  for (std::size_t pos = 0; pos < utf8.size();)
    keys.push_back(key_for(console::decode_utf8(utf8, pos)));
  answers_.push_back(std::move(keys));
}

void PacedPlatform::answer(const console::KeyEvent& key) {
  answers_.push_back({key});
}

void PacedPlatform::seed_next_task(std::uint32_t seed) {
  seeds_.push_back(seed);
}

void PacedPlatform::await_key() {
  // Keys from type() and enter() are consumed first; an answer is pressed only once none are left.
  // Each key is pressed and released at the current time, so it is due at once.
  if (keys_left() == 0 && !answers_.empty()) {
    asked_.push_back(Frame{now_ms(), shown()});
    asked_kinds_.push_back(expected_input());
    for (const console::KeyEvent& key : answers_.front()) {
      press(key, now_ms());
      console::KeyEvent release = key;
      release.pressed = false;
      press(release, now_ms());
    }
    answers_.pop_front();
  }
  // The base records the wait and throws KeysExhausted when neither keys nor answers remain.
  TestPlatform::await_key();
}

std::uint32_t PacedPlatform::tick_ms() {
  // Each call consumes one seed, in the order series() queued them; once they are used up the
  // clock-based tick returns.
  if (seeds_.empty()) return TestPlatform::tick_ms();
  const std::uint32_t seed = seeds_.front();
  seeds_.pop_front();
  return seed;
}

std::uint32_t seed_for(std::int16_t p, std::int16_t W) {
  // Every pair drawn on the way is remembered with the first seed that drew it, so a later request
  // for a pair already met needs no search. The search starts at seed 1.
  static std::map<std::pair<std::int32_t, std::int32_t>, std::uint32_t> found;
  const std::pair<std::int32_t, std::int32_t> wanted{p, W};
  if (const auto it = found.find(wanted); it != found.end()) return it->second;
  for (std::uint32_t seed = 1; seed < 1'000'000; ++seed) {
    const auto drawn = first_operands(seed);
    found.try_emplace(drawn, seed);
    if (drawn == wanted) return seed;
  }
  throw std::invalid_argument("no seed draws these operands");
}

TaskScript right_answer(std::int16_t p, std::int16_t W) {
  char text[32];
  // The exact rate W·100/p to two decimals; p=11, W=36 gives 3600/11 = 327.27.
  std::snprintf(text, sizeof text, "%.2Lf", static_cast<long double>(W) * 100.0L / p);
  return TaskScript{p, W, text, false};
}

TaskScript wrong_answer(std::int16_t p, std::int16_t W) {
  return TaskScript{p, W, "1", true};
}

LessonScript& LessonScript::name(std::string_view utf8) {
  line(utf8);
  return line("");
}

LessonScript& LessonScript::series(const std::vector<TaskScript>& tasks) {
  // The task count comes first, as its own line. Seeds are queued in task order, so each task's
  // tick read takes the seed drawn for its operands.
  line(std::to_string(tasks.size()));
  for (const TaskScript& task : tasks) {
    platform_.seed_next_task(seed_for(task.p, task.W));
    line(task.answer);
    // A wrong answer is followed by the worked solution, which needs one more Enter.
    if (task.wrong) line("");
  }
  return *this;
}

LessonScript& LessonScript::line(std::string_view utf8) {
  // key_for turns the added '\n' into Enter.
  platform_.answer(std::string(utf8) + "\n");
  return *this;
}

LessonScript& LessonScript::keys(std::string_view utf8) {
  platform_.answer(utf8);
  return *this;
}

LessonScript& LessonScript::key(const console::KeyEvent& key) {
  platform_.answer(key);
  return *this;
}

LessonRun run_lesson(PacedPlatform& platform, LessonEntry lesson) {
  LessonRun run;
  try {
    // The error handler rethrows. Running out of keys leaves `finished` false and `exit_status` at
    // -1, and any other exception passes on to the test.
    run.exit_status = console::run([&]() -> console::Platform& { return platform; },
                                   [&](console::Platform& on) {
                                     console::Console console(on);
                                     return lesson(console);
                                   },
                                   // An error fails the test where it happened.
                                   [] { throw; });
    run.finished = true;
  } catch (const KeysExhausted&) {
  }
  return run;
}

const Frame* first_frame_showing(const TestPlatform& platform, std::string_view utf8) {
  // Frames exist only if the platform keeps them. The pointer stays valid until another frame is
  // kept.
  for (const Frame& frame : platform.frames()) {
    if (shows(frame.grid, utf8)) return &frame;
  }
  return nullptr;
}

// Searches from the newest frame back.
const Frame* last_frame_showing(const TestPlatform& platform, std::string_view utf8) {
  const std::vector<Frame>& frames = platform.frames();
  for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
    if (shows(frame->grid, utf8)) return &*frame;
  }
  return nullptr;
}

const Frame& found(const Frame* frame, const TestPlatform& platform, std::string_view utf8) {
  // The dump shows the last screen even when no frame was kept.
  if (frame != nullptr) return *frame;
  throw std::runtime_error("no frame shows \"" + std::string(utf8) + "\"; the last screen:\n" +
                           dump(platform.shown()));
}

}  // namespace test_support
