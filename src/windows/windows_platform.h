#pragma once

#include <cstdint>

#include "console/key_queue_platform.h"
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
class WindowsPlatform final : public console::KeyQueuePlatform {
 public:
  WindowsPlatform(HANDLE input, LessonScreen& screen, std::uint8_t startup_attribute);
  ~WindowsPlatform() override;
  WindowsPlatform(const WindowsPlatform&) = delete;
  WindowsPlatform& operator=(const WindowsPlatform&) = delete;

  console::LocalTime local_time() override;
  std::uint32_t tick_ms() override;
  std::uint64_t steady_ms() override;
  std::uint8_t startup_attribute() override { return startup_attribute_; }

 private:
  void draw(const console::CellGrid& grid) override { screen_.show(grid); }
  // Takes every input record the console holds into the key queue.
  void take_input() override;
  std::int64_t wait_for_input(std::int64_t timeout_ns) override;
  std::int64_t now_ns() override;
  [[nodiscard]] bool fits() const override { return screen_.fits(); }
  void sound_alert() override;
  // The window changed its size: the latest screen or the notice afresh.
  void resized();

  HANDLE input_;
  LessonScreen& screen_;
  std::uint8_t startup_attribute_;
  HANDLE timer_;
  HMODULE winmm_ = nullptr;
  bool fine_ticks_ = false;  // the system's tick set to 1 ms for the run
};

}  // namespace windows
