// The parts of OutputCharset that need no iconv: UTF-8 and the encoding of
// text with the glyphs chosen, so the platforms without iconv (the Windows
// console) can draw with the terminal's renderer.
#include "escape/output_charset.h"
#include "console/cp850.h"

namespace escape {

OutputCharset::OutputCharset() {
  for (int byte = 0; byte < 256; ++byte) {
    std::string& glyph = glyphs_[static_cast<std::size_t>(byte)];
    console::append_utf8(glyph, console::pc_glyph(static_cast<std::uint8_t>(byte)));
  }
}

std::string OutputCharset::encode(std::string_view cp850) const {
  std::string out;
  for (const char c : cp850) out += glyph(static_cast<std::uint8_t>(c));
  return out;
}

}  // namespace escape
