/*
 * Finds where the body of an OSC, DCS, APC, PM or SOS string ends in bytes that may arrive in
 * several parts, carrying after_ascii from one scan to the next.
 */
#include "terminal/control_string.h"

namespace terminal {
namespace {

constexpr char kEsc = '\x1b';

// An ended scan resets after_ascii to true, since the next string starts afresh.
ControlStringScan ended(std::size_t body, std::size_t used) {
  return {ControlStringScan::Status::kEnded, body, used, true};
}

}  // namespace

bool begins_sequence(char byte) {
  switch (byte) {
    case '[':
    case 'O':
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':
      return true;
    default:
      return false;
  }
}

ControlStringScan scan_control_string(std::string_view bytes, bool after_ascii) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c == '\a') return ended(i, i + 1);
    if (c == '\x18' || c == '\x1a') {
      return {ControlStringScan::Status::kCancelled, i, i + 1, true};
    }
    const bool last = i + 1 == bytes.size();
    if (c == kEsc) {
      if (last) return {ControlStringScan::Status::kGoesOn, i, i, after_ascii};
      if (bytes[i + 1] == '\\') return ended(i, i + 2);
      // For example, abc ESC ] ends the body at 3 with used 3, leaving ESC ] for the next answer,
      // while abc ESC x also takes the Escape, giving used 4.
      return ended(i, begins_sequence(bytes[i + 1]) ? i : i + 1);
    }
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xC2) {
      if (last) return {ControlStringScan::Status::kGoesOn, i, i, after_ascii};
      if (static_cast<unsigned char>(bytes[i + 1]) == 0x9C) return ended(i, i + 2);
    }
    // After a non-ASCII byte, a lone 0x9C may be a UTF-8 continuation byte, so it ends the string
    // only when it follows ASCII.
    if (byte == 0x9C && after_ascii) return ended(i, i + 1);
    after_ascii = byte < 0x80;
  }
  return {ControlStringScan::Status::kGoesOn, bytes.size(), bytes.size(), after_ascii};
}

}  // namespace terminal
