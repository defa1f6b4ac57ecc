#pragma once

#include <cstdint>
#include <deque>

#include "console/pause_schedule.h"
#include "console/platform.h"
#include "console/run.h"
#include "windows/lesson_screen.h"
#include "windows/win32.h"

namespace windows {

// Exit status of a run whose console went away.
inline constexpr int kConsoleGoneStatus = console::kExitFailure;

// The console platform on the Windows console: the latest screen painted
// into the lesson's screen buffer whenever the program waits or alerts, key events read with
// ReadConsoleInputW, and waiting on the input handle and a waitable timer, so nothing runs while
// the pupil thinks. Throws console::RunEnded when the console goes away.
class WindowsPlatform final : public console::Platform {
 public:
  WindowsPlatform(HANDLE input, LessonScreen& screen, std::uint8_t startup_attribute);
  ~WindowsPlatform() override;
  WindowsPlatform(const WindowsPlatform&) = delete;
  WindowsPlatform& operator=(const WindowsPlatform&) = delete;

  std::optional<console::KeyEvent> poll_key() override;
  void wait_for_key() override;
  void sleep_ms(std::uint32_t ms) override;
  void alert() override;
  console::LocalTime local_time() override;
  std::uint32_t tick_ms() override;
  std::uint64_t steady_ms() override;
  std::uint8_t startup_attribute() override { return startup_attribute_; }

 private:
  void draw(const console::CellGrid& grid) override { screen_.show(grid); }
  // Takes every input record the console holds into the key queue.
  void read_input();
  // Waits for the console's next input record and takes it.
  void wait_for_input();
  // Waits until `end` (nanoseconds of the monotonic clock); keys typed
  // meanwhile wait in the console's queue.
  void wait_until(std::int64_t end);

  HANDLE input_;
  LessonScreen& screen_;
  std::uint8_t startup_attribute_;
  HANDLE timer_;
  HMODULE winmm_ = nullptr;
  bool fine_ticks_ = false;  // the system's tick set to 1 ms for the run
  std::deque<console::KeyEvent> keys_;
  console::PauseSchedule pauses_;
};

}  // namespace windows
