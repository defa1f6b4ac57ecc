// The terminal's key decoder under arbitrary bytes, split arbitrarily and
// interleaved with quiet spells: only presses come out, a quiet spell of
// the Escape timeout resolves whatever is pending, a shorter one changes
// nothing, and how the bytes were split never changes the keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "terminal/key_decoder.h"

namespace {

using Keys = std::vector<console::KeyEvent>;

void check_keys(const Keys& keys) {
  for (const auto& key : keys) {
    fuzz_check(key.pressed, "a terminal reports presses only");
    fuzz_check(key.character != 0 || key.scan_code != 0, "a key with neither character nor code");
  }
}

void append(Keys& to, const Keys& keys) {
  check_keys(keys);
  to.insert(to.end(), keys.begin(), keys.end());
}

// The same bytes decoded twice: as the input splits them, and each run of
// bytes between two quiet spells fed whole.
class SplitComparison {
 public:
  void feed(std::string_view chunk) {
    append(split_keys_, split_.feed(chunk));
    unsplit_run_ += chunk;
  }

  void idle(std::uint32_t ms) {
    append(unsplit_keys_, unsplit_.feed(unsplit_run_));
    unsplit_run_.clear();
    fuzz_check(split_keys_ == unsplit_keys_, "the split of the bytes changed the keys");
    const bool was_pending = split_.pending();
    const Keys resolved = split_.idle(ms);
    append(split_keys_, resolved);
    append(unsplit_keys_, unsplit_.idle(ms));
    if (ms >= terminal::kEscapeTimeoutMs) {
      fuzz_check(!split_.pending(), "the Escape timeout left bytes pending");
      fuzz_check(resolved.size() <= 1, "a timeout resolves to one key at most");
    } else {
      fuzz_check(resolved.empty() && split_.pending() == was_pending,
                 "a spell shorter than the timeout changed something");
    }
  }

 private:
  terminal::KeyDecoder split_;
  terminal::KeyDecoder unsplit_;
  std::string unsplit_run_;
  Keys split_keys_;
  Keys unsplit_keys_;
};

}  // namespace

// Each step: a byte that says what comes, then its bytes. Low two bits 3:
// a quiet spell of twice the next byte in ms; otherwise a chunk of 1 to 16
// bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Past 256 pending bytes the decoder drops them as garbage, and where it
  // cuts then depends on the split; shorter input keeps the comparison fair.
  constexpr std::size_t kMaxInput = 240;
  const std::string_view input(reinterpret_cast<const char*>(data), std::min(size, kMaxInput));
  SplitComparison decoders;
  std::size_t pos = 0;
  while (pos < input.size()) {
    const auto step = static_cast<std::uint8_t>(input[pos++]);
    if ((step & 3) == 3) {
      const std::uint32_t ms =
          pos < input.size() ? 2U * static_cast<std::uint8_t>(input[pos++]) : 0;
      decoders.idle(ms);
    } else {
      const std::size_t length = (step >> 2) % 16 + 1;
      decoders.feed(input.substr(pos, length));
      pos += std::min(length, input.size() - pos);
    }
  }
  decoders.idle(terminal::kEscapeTimeoutMs);
  return 0;
}
