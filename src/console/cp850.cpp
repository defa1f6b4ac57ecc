/*
 * Maps a code page 850 byte to the character the PC showed for it: its own symbols for bytes below
 * 32 and for 127, and the shared code page table for every other byte.
 */
#include "console/cp850.h"

namespace console {
namespace {

// The PC's symbols for the bytes below 32; byte 0 shows blank.
constexpr std::array<char32_t, 32> kLowGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

}  // namespace

char32_t pc_glyph(std::uint8_t cp850) {
  if (cp850 < kLowGlyphs.size()) return kLowGlyphs[cp850];
  if (cp850 == 0x7F) return U'\u2302';
  // Bytes 32 to 126 stand for themselves; 128 to 255 come from kCp850Upper.
  return cp850_to_unicode(cp850);
}

}  // namespace console
