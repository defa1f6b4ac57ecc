#include "console/key_queue_platform.h"

namespace console {

bool KeyQueuePlatform::key_waiting() {
  if (keys_.empty() || !fits()) take_input();
  return !keys_.empty() && fits();
}

std::optional<KeyEvent> KeyQueuePlatform::next_key() {
  if (keys_.empty() || !fits()) return std::nullopt;
  const KeyEvent key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyQueuePlatform::await_key() {
  if (keys_.empty()) pauses_.restart();
  while (keys_.empty() || !fits()) wait_for_input(-1);
}

void KeyQueuePlatform::pause(std::uint32_t ms) {
  std::int64_t now = now_ns();
  std::int64_t end = pauses_.begin(now, ms);
  while (now < end || !fits()) {
    const bool noticed = !fits();
    std::int64_t waited = 0;  // at least, as the system measured it
    if (noticed) {
      while (!fits()) wait_for_input(-1);
    } else {
      waited = wait_for_input(end - now);
    }
    const std::int64_t later = now_ns();
    if (noticed) {
      // No pause runs out behind the notice: the rest of it comes afterwards.
      end += later - now;
      pauses_.restart();
    } else if (later < now) {
      // The clock was set back: the pause keeps what is left of it, less
      // what the system's own timeout saw pass, and no more.
      end = later + (end - now) - waited;
      pauses_.restart();
    }
    now = later;
  }
}

}  // namespace console
