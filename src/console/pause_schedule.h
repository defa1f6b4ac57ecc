#pragma once

#include <cstdint>
#include <optional>

namespace console {

// When a pause of `ms` asked for at `now` ends; times in nanoseconds of a
// monotonic clock. A pause that follows another with only drawing between
// them ends `ms` after the previous one should have ended, so the time spent
// drawing and waking up does not add up over a screen of many short pauses.
// Without a previous end (the program waited for a key in between), or
// once more than this pause behind it or ahead of it, the pause starts from
// now.
std::int64_t pause_end(std::optional<std::int64_t> previous_end, std::int64_t now,
                       std::uint32_t ms);

// The running schedule of the pauses, kept by every real platform: the end
// of the last one, until the program waits for a key.
class PauseSchedule {
 public:
  // The end of a pause of `ms` asked for at `now`, which becomes the last end.
  std::int64_t begin(std::int64_t now, std::uint32_t ms);
  // The program waited for a key: the next pause starts from its own now.
  void restart() { last_end_.reset(); }

 private:
  std::optional<std::int64_t> last_end_;
};

}  // namespace console
