#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "console/pause_schedule.h"
#include "console/platform.h"

namespace console {

// A platform that reads its machine's input into a key queue of its own and
// waits on that input itself (the terminal, the Windows console): the one
// wait of both. While the notice asking for a larger window shows, the
// lesson stands still: queued keys wait and no pause runs out until it goes.
class KeyQueuePlatform : public Platform {
 protected:
  // Takes in the input there is, without waiting.
  virtual void take_input() = 0;
  // Waits at most `timeout_ns` (-1: until something comes) for input and
  // takes in what came; the time it knows to have passed (the timeout when
  // it ran out, else 0).
  virtual std::int64_t wait_for_input(std::int64_t timeout_ns) = 0;
  // Nanoseconds on a monotonic clock.
  virtual std::int64_t now_ns() = 0;
  // False while the notice shows instead of the screen.
  [[nodiscard]] virtual bool fits() const = 0;

  void queue(const KeyEvent& key) { keys_.push_back(key); }
  [[nodiscard]] std::size_t queued() const { return keys_.size(); }

 private:
  bool key_waiting() final;
  std::optional<KeyEvent> next_key() final;
  void await_key() final;
  void pause(std::uint32_t ms) final;

  std::deque<KeyEvent> keys_;
  PauseSchedule pauses_;
};

}  // namespace console
