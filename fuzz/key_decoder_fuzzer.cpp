// The terminal's key decoder under arbitrary bytes, split arbitrarily and
// interleaved with quiet spells: only presses come out, a quiet spell as
// long as the pending bytes' timeout resolves them, a shorter one (or any
// one while a UTF-8 character waits for its rest) changes nothing, how the
// bytes were split never changes the keys, and bytes that are all beyond
// ASCII give the characters of a strict UTF-8 reading, however long the
// spells between them, unless an 8-bit string introducer swallows them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "oracle/strict_utf8.h"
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
    strict_run_ += chunk;
    for (const char c : chunk)
      beyond_ascii_ = beyond_ascii_ && static_cast<std::uint8_t>(c) >= 0x80;
  }

  // Only for input without a single ASCII byte and without an 8-bit string
  // introducer: no Escape, no sequence, nothing swallowed.
  void check_strict_utf8() {
    if (!beyond_ascii_) return;
    flush_strict();  // a character still unfinished is not read, nor a key yet
    if (string_introducer_) return;
    std::vector<std::uint8_t> got;
    for (const auto& key : split_keys_) got.push_back(key.character);
    fuzz_check(got == strict_, "the characters differ from a strict UTF-8 reading");
  }

  void idle(std::uint32_t ms) {
    append(unsplit_keys_, unsplit_.feed(unsplit_run_));
    unsplit_run_.clear();
    fuzz_check(split_keys_ == unsplit_keys_, "the split of the bytes changed the keys");
    const bool was_pending = split_.pending();
    const auto timeout = split_.timeout_ms();
    fuzz_check(timeout == unsplit_.timeout_ms(), "the split changed the timeout");
    const Keys resolved = split_.idle(ms);
    append(split_keys_, resolved);
    append(unsplit_keys_, unsplit_.idle(ms));
    if (timeout && ms >= *timeout) {
      // What is unfinished at a timeout is dropped, so the strict reading
      // starts afresh there too.
      flush_strict();
      fuzz_check(!split_.pending(), "the timeout left bytes pending");
      fuzz_check(resolved.size() <= 1, "a timeout resolves to one key at most");
    } else {
      fuzz_check(resolved.empty() && split_.pending() == was_pending,
                 "a spell shorter than the timeout changed something");
    }
  }

 private:
  void flush_strict() {
    const auto strict = oracle::strict_utf8_to_cp850(strict_run_, &string_introducer_);
    strict_.insert(strict_.end(), strict.begin(), strict.end());
    strict_run_.clear();
  }

  terminal::KeyDecoder split_;
  terminal::KeyDecoder unsplit_;
  std::string unsplit_run_;
  std::string strict_run_;
  std::vector<std::uint8_t> strict_;
  bool beyond_ascii_ = true;
  bool string_introducer_ = false;
  Keys split_keys_;
  Keys unsplit_keys_;
};

}  // namespace

// Each step: a byte that says what comes, then its bytes. Low two bits 3:
// a quiet spell of twice the next byte in ms (up to the sequence timeout);
// otherwise a chunk of 1 to 16 bytes.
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
  decoders.idle(terminal::kSequenceTimeoutMs);
  decoders.check_strict_utf8();
  return 0;
}
