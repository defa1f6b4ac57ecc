// The reader of the terminal's answers at start-up under arbitrary bytes,
// split arbitrarily: the split never changes what it hands on as keys nor
// what it finds; what it hands on is the input with whole answers taken
// out, in order; input without an Escape or 8-bit control is all keys.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "terminal/terminal_query.h"

namespace {

// Whether `part` is `whole` with some bytes left out, in order.
bool is_subsequence(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (const char c : part) {
    at = whole.find(c, at);
    if (at == std::string_view::npos) return false;
    ++at;
  }
  return true;
}

}  // namespace

// The first byte seeds the lengths of the pieces (1 to 16 bytes each).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Beyond this a string without an end is dropped as garbage, and where
  // depends on the split; shorter input keeps the comparison fair.
  constexpr std::size_t kMaxInput = 4000;
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1,
                               std::min(size - 1, kMaxInput));
  unsigned seed = data[0];

  terminal::AnswerReader whole;
  std::string whole_keys = whole.feed(input);
  whole_keys += whole.take_rest();

  terminal::AnswerReader split;
  std::string split_keys;
  for (std::size_t pos = 0; pos < input.size();) {
    seed = seed * 1103515245U + 12345U;
    const std::size_t length = std::min<std::size_t>((seed >> 16) % 16 + 1, input.size() - pos);
    split_keys += split.feed(input.substr(pos, length));
    pos += length;
  }
  split_keys += split.take_rest();

  fuzz_check(split_keys == whole_keys, "the split changed the keys");
  fuzz_check(split.answers() == whole.answers(), "the split changed what the answers prove");
  fuzz_check(is_subsequence(whole_keys, input), "keys that were never typed");
  const bool introducer = std::any_of(input.begin(), input.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '\x1b' || (byte >= 0x80 && byte <= 0x9F);  // ESC, or an 8-bit control
  });
  if (!introducer) {
    fuzz_check(whole_keys == input, "input without an Escape or 8-bit control lost bytes");
  }
  return 0;
}
