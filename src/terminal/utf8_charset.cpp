// The UTF-8 glyphs need no iconv, so the platforms without it (the Windows
// console) can draw with the terminal's renderer.
#include "console/cp850.h"
#include "terminal/charset.h"

namespace terminal {

OutputCharset::OutputCharset() {
  for (int byte = 0; byte < 256; ++byte) {
    std::string& glyph = glyphs_[static_cast<std::size_t>(byte)];
    console::append_utf8(glyph, console::pc_glyph(static_cast<std::uint8_t>(byte)));
  }
}

}  // namespace terminal
