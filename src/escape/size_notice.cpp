#include "escape/size_notice.h"

namespace escape {

std::string size_notice(int columns, int rows, const OutputCharset& charset) {
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  const std::vector<std::string> lines = console::size_request(columns, rows);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\r\n";
    out += charset.encode(lines[i]);
  }
  return out;
}

}  // namespace escape
