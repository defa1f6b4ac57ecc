/*
 * Copies bytes outside CSI sequences unchanged and, for each CSI sequence, chooses by its final
 * byte whether to pass, drop or wrap it according to `terminal`'s capabilities.
 */
#include "harness/terminal_quirks.h"

namespace terminal_test {

std::string as_seen_by(std::string_view bytes, const escape::TerminalCapabilities& terminal) {
  std::string out;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    if (!bytes.substr(pos).starts_with("\x1b[")) {
      out += bytes[pos++];
      continue;
    }
    // Parameter and intermediate bytes lie outside 0x40 to 0x7E, so the scan stops on the final
    // byte; substr clips a cut-off sequence at the end.
    std::size_t end = pos + 2;
    while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7E)) ++end;
    const std::string_view sequence = bytes.substr(pos, end + 1 - pos);
    pos = end + 1;
    const char final_byte = sequence.back();
    // Private modes (CSI ? ...) pass whatever their final byte.
    const bool private_mode = sequence.size() > 2 && sequence[2] == '?';
    if (private_mode) {
      out += sequence;
    } else if (final_byte == 'X' && !terminal.erase_characters) {
      // ignored
    } else if (final_byte == 'X' && !terminal.erase_in_colour) {
      // Saved and restored around it: the pen, which the erase must not use.
      out +=
          "\x1b"
          "7\x1b[0m";
      out += sequence;
      out +=
          "\x1b"
          "8";
    } else if (final_byte == 'b' ||
               ((final_byte == 'G' || final_byte == 'd') && !terminal.column_row_moves)) {
      // ignored
    } else {
      out += sequence;
    }
  }
  return out;
}

}  // namespace terminal_test
