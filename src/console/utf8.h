#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace console {

// One character read from the front of UTF-8 bytes.
struct Utf8Read {
  enum class Status { kCharacter, kMalformed, kIncomplete };
  Status status = Status::kIncomplete;
  char32_t code_point = 0;
  std::size_t length = 0;  // bytes taken: the character, or the malformed stretch
};

// Reads strictly: no overlong form, no surrogate, nothing beyond U+10FFFF,
// since each would let bytes stand for a character they do not honestly
// encode (E0 80 80 as NUL). A malformed sequence ends where it went wrong;
// bytes that may still be completed are incomplete. `bytes` is not empty.
constexpr Utf8Read read_utf8(std::string_view bytes) {
  using Status = Utf8Read::Status;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return {Status::kCharacter, lead, 1};
  std::size_t length = 0;
  char32_t code_point = 0;
  // The second byte's range, narrowed where the lead alone does not rule
  // out overlong forms, surrogates or code points past U+10FFFF.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code_point = lead & 0x1FU;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code_point = lead & 0x0FU;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code_point = lead & 0x07U;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return {Status::kMalformed, 0, 1};  // a continuation byte, or a lead no character has
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == bytes.size()) return {Status::kIncomplete, 0, i};
    const auto next = static_cast<unsigned char>(bytes[i]);
    if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
      return {Status::kMalformed, 0, i};
    }
    code_point = (code_point << 6) | (next & 0x3FU);
  }
  return {Status::kCharacter, code_point, length};
}

// The character at `text[pos]`, advancing `pos` past it; U+FFFD for a
// malformed or unfinished stretch, which is passed over.
constexpr char32_t decode_utf8(std::string_view text, std::size_t& pos) {
  const Utf8Read read = read_utf8(text.substr(pos));
  pos += read.length;
  return read.status == Utf8Read::Status::kCharacter ? read.code_point : U'\uFFFD';
}

void append_utf8(std::string& out, char32_t code_point);

}  // namespace console
