#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "console/frame_latch.h"

namespace console {

// One key event as a PC keyboard reports it.
struct KeyEvent {
  std::uint8_t character = 0;  // code page 850 byte; 0 when the key yields no character
  std::uint8_t scan_code = 0;  // PC scan code, set 1
  bool shift = false;
  bool ctrl = false;
  bool left_alt = false;
  bool right_alt = false;
  bool enhanced = false;  // separate cursor block, keypad Enter, keypad /
  bool pressed = true;    // false for a release

  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The local date and time of day, read together so that they agree at midnight.
struct LocalTime {
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t millisecond = 0;
  std::uint16_t year = 0;
  std::uint16_t month = 0;  // 1 to 12
  std::uint16_t day = 0;    // 1 to 31
};

// What the program reads next, for a platform whose keyboard can suit it
// (a tablet's on-screen keyboard): a line of text, a whole number, a
// number with a decimal point, or a single key.
enum class InputKind : std::uint8_t { kText, kWholeNumber, kDecimalNumber, kKey };

// Thrown by a platform when the run cannot go on (the terminal went away)
// with the exit status the program ends with; the program's entry catches it.
struct RunEnded {
  int exit_status = 0;
};

// Everything the console layer needs from the machine it runs on: the
// terminal, the Windows console, the browser page and the in-memory test
// platform implement it.
//
// Frames. The console hands its screen over with update_screen() at the end
// of every operation, often many times between two waits. What the pupil
// sees is the screen at the moment the program waits, so the latest grid is
// kept in the frame latch and painted right before the program waits, here
// and nowhere else:
//   - in sleep_ms(), before the pause;
//   - in wait_for_key() and poll_key(), unless a key is waiting (a key test
//     that finds none is where a program that polls waits): a key already
//     typed is read without a frame before it, so a burst of typed keys (a
//     key held down, a paste) costs one frame, painted when the program has
//     to wait;
//   - in alert(), before the alert, so it sounds with the screen it belongs to;
//   - once more when the program has returned, by whoever started it, so the
//     last screen stays.
// A platform says only how to draw, what a waiting key is and how to wait;
// it takes the screen from the latch alone (a resize or a resume may draw
// the latest afresh; the page paints before it gives the browser a turn,
// which is a wait as well). A grid already painted is not painted again. Every
// step of an animation is followed by a pause, so each step still gets its
// frame.
class Platform {
 public:
  virtual ~Platform() = default;

  // The console's screen as it is now: kept (a copy: the console goes away
  // before the run's last paint); nothing is drawn yet. Virtual for a
  // checker that looks at every hand-over, not only at those painted.
  virtual void update_screen(const CellGrid& grid) { frames_.hold(grid); }

  // Draws the latest screen unless it is drawn already.
  void paint() {
    if (const CellGrid* grid = frames_.take()) draw(*grid);
  }

  // The next queued key event, without waiting.
  std::optional<KeyEvent> poll_key() {
    if (!key_waiting()) paint_then_work();
    return next_key();
  }

  // Blocks until at least one key event is queued; consumes nothing.
  void wait_for_key() {
    if (key_waiting()) return;
    paint_then_work();
    await_key();
  }

  // Pauses; keys typed meanwhile stay queued.
  void sleep_ms(std::uint32_t ms) {
    paint_then_work();
    pause(ms);
  }

  // Work for the next time the program waits, done once the screen is
  // painted: what must never hold back the screen the pupil is to see (the
  // teacher's record). It replaces work not done yet.
  void when_waiting(std::function<void()> work) { waiting_work_ = std::move(work); }

  // The system's alert, once.
  void alert() {
    paint();
    sound_alert();
  }

  virtual LocalTime local_time() = 0;

  // Milliseconds since system start, modulo 2^32.
  virtual std::uint32_t tick_ms() = 0;

  // Milliseconds on a clock that only runs forward, at the pace of real time,
  // from any fixed start (boot, program start, page load). Setting the wall
  // clock, midnight and time-zone changes leave it alone, so durations
  // measured on it are true: the working time is. Implement it with
  // CLOCK_MONOTONIC, GetTickCount64 or performance.now().
  virtual std::uint64_t steady_ms() = 0;

  // Told before each prompt what it reads; a hint only, keys come as ever.
  virtual void expect_input(InputKind /*kind*/) {}

  // The attribute the console writes with at start-up.
  virtual std::uint8_t startup_attribute() { return 0x07; }

 protected:
  // Shows a screen the console handed over, once per hand-over.
  virtual void draw(const CellGrid& grid) = 0;

  // Takes in the input there is without waiting; true when a key the
  // program may take is queued, so no frame is due before it.
  virtual bool key_waiting() = 0;
  // The key the program may take now, if any.
  virtual std::optional<KeyEvent> next_key() = 0;
  // Waits until a key the program may take is queued.
  virtual void await_key() = 0;
  // Waits `ms` milliseconds of the pauses' schedule.
  virtual void pause(std::uint32_t ms) = 0;
  virtual void sound_alert() = 0;

  [[nodiscard]] FrameLatch& frame_latch() { return frames_; }
  [[nodiscard]] const FrameLatch& frame_latch() const { return frames_; }

 private:
  void paint_then_work() {
    paint();
    if (!waiting_work_) return;
    const std::function<void()> work = std::exchange(waiting_work_, nullptr);
    work();
  }

  FrameLatch frames_;
  std::function<void()> waiting_work_;
};

}  // namespace console
