/*
 * Copies text through unchanged, read as UTF-8 step by step, except that each malformed sequence
 * and each C0, DEL or C1 character becomes one '?'.
 */
#include "console/printable.h"

#include "console/utf8.h"

namespace console {

std::string printable(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const Utf8Read read = read_utf8(text.substr(pos));
    const char32_t c = read.code_point;
    // A failed read also counts as unprintable.
    if (read.status != Utf8Read::Status::kCharacter || c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
      out += '?';
    } else {
      out += text.substr(pos, read.length);
    }
    pos += read.length;
  }
  return out;
}

}  // namespace console
