#pragma once

#include <cstdint>
#include <string_view>

#include "console/cell_grid.h"
#include "escape/output_charset.h"

namespace terminal {

// ASCII that stands in for a character a terminal's charset lacks, as German
// readers write it without the letter ("ae" for "ä", "ss" for "ß"), "+", "-"
// and "|" for box drawing; empty when nothing better than "?" comes to mind.
std::string_view ascii_transliteration(char32_t code_point);

// The grid as a terminal shows it whose charset gives some characters as
// several: such a character takes as many cells, pushing the rest of its
// row to the right, and the push is taken back one cell at each blank that
// stands before another blank or at the row's end, so windows keep their
// frames and words stay apart. A frame's edge drawn as a run of one
// character just above or below a stretch of text that grew (the greeting's
// stars) grows as much, so the frame still closes. What is pushed off the
// row is lost. The cursor moves with its cell.
console::CellGrid spread_transliterations(const console::CellGrid& grid,
                                          const escape::OutputCharset& charset);

// The byte shows as an ASCII stand-in of several characters, each a cell wide.
bool spreads(const escape::OutputCharset& charset, std::uint8_t cp850);

}  // namespace terminal
