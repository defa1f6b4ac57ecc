#include "terminal/transliteration.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "console/cp850.h"

namespace terminal {
namespace {

using console::Cell;
using console::kScreenWidth;

// Sorted by code point.
constexpr std::array<std::pair<char32_t, std::string_view>, 133> kTransliterations = {{
    {U'\u00A0', " "},   {U'\u00A1', "!"},   {U'\u00A2', "c"},   {U'\u00A3', "L"},
    {U'\u00A4', "?"},   {U'\u00A5', "Y"},   {U'\u00A6', "|"},   {U'\u00A7', "S"},
    {U'\u00A8', "\""},  {U'\u00A9', "(C)"}, {U'\u00AA', "a"},   {U'\u00AB', "<<"},
    {U'\u00AC', "!"},   {U'\u00AD', "-"},   {U'\u00AE', "(R)"}, {U'\u00AF', "-"},
    {U'\u00B0', "o"},   {U'\u00B1', "+-"},  {U'\u00B2', "2"},   {U'\u00B3', "3"},
    {U'\u00B4', "'"},   {U'\u00B5', "u"},   {U'\u00B6', "P"},   {U'\u00B7', "."},
    {U'\u00B8', ","},   {U'\u00B9', "1"},   {U'\u00BA', "o"},   {U'\u00BB', ">>"},
    {U'\u00BC', "1/4"}, {U'\u00BD', "1/2"}, {U'\u00BE', "3/4"}, {U'\u00BF', "?"},
    {U'\u00C0', "A"},   {U'\u00C1', "A"},   {U'\u00C2', "A"},   {U'\u00C3', "A"},
    {U'\u00C4', "Ae"},  {U'\u00C5', "A"},   {U'\u00C6', "AE"},  {U'\u00C7', "C"},
    {U'\u00C8', "E"},   {U'\u00C9', "E"},   {U'\u00CA', "E"},   {U'\u00CB', "E"},
    {U'\u00CC', "I"},   {U'\u00CD', "I"},   {U'\u00CE', "I"},   {U'\u00CF', "I"},
    {U'\u00D0', "D"},   {U'\u00D1', "N"},   {U'\u00D2', "O"},   {U'\u00D3', "O"},
    {U'\u00D4', "O"},   {U'\u00D5', "O"},   {U'\u00D6', "Oe"},  {U'\u00D7', "x"},
    {U'\u00D8', "O"},   {U'\u00D9', "U"},   {U'\u00DA', "U"},   {U'\u00DB', "U"},
    {U'\u00DC', "Ue"},  {U'\u00DD', "Y"},   {U'\u00DE', "TH"},  {U'\u00DF', "ss"},
    {U'\u00E0', "a"},   {U'\u00E1', "a"},   {U'\u00E2', "a"},   {U'\u00E3', "a"},
    {U'\u00E4', "ae"},  {U'\u00E5', "a"},   {U'\u00E6', "ae"},  {U'\u00E7', "c"},
    {U'\u00E8', "e"},   {U'\u00E9', "e"},   {U'\u00EA', "e"},   {U'\u00EB', "e"},
    {U'\u00EC', "i"},   {U'\u00ED', "i"},   {U'\u00EE', "i"},   {U'\u00EF', "i"},
    {U'\u00F0', "d"},   {U'\u00F1', "n"},   {U'\u00F2', "o"},   {U'\u00F3', "o"},
    {U'\u00F4', "o"},   {U'\u00F5', "o"},   {U'\u00F6', "oe"},  {U'\u00F7', "/"},
    {U'\u00F8', "o"},   {U'\u00F9', "u"},   {U'\u00FA', "u"},   {U'\u00FB', "u"},
    {U'\u00FC', "ue"},  {U'\u00FD', "y"},   {U'\u00FE', "th"},  {U'\u00FF', "y"},
    {U'\u0131', "i"},   {U'\u0192', "f"},   {U'\u2017', "_"},   {U'\u2022', "*"},
    {U'\u2190', "<"},   {U'\u2191', "^"},   {U'\u2192', ">"},   {U'\u2193', "v"},
    {U'\u2500', "-"},   {U'\u2502', "|"},   {U'\u250C', "+"},   {U'\u2510', "+"},
    {U'\u2514', "+"},   {U'\u2518', "+"},   {U'\u251C', "+"},   {U'\u2524', "+"},
    {U'\u252C', "+"},   {U'\u2534', "+"},   {U'\u253C', "+"},   {U'\u2550', "="},
    {U'\u2551', "|"},   {U'\u2554', "+"},   {U'\u2557', "+"},   {U'\u255A', "+"},
    {U'\u255D', "+"},   {U'\u2560', "+"},   {U'\u2563', "+"},   {U'\u2566', "+"},
    {U'\u2569', "+"},   {U'\u256C', "+"},   {U'\u2580', "#"},   {U'\u2584', "#"},
    {U'\u2588', "#"},   {U'\u2591', "#"},   {U'\u2592', "#"},   {U'\u2593', "#"},
    {U'\u25A0', "#"},
}};

// Only a space is blank, whatever its attribute.
bool is_blank(Cell cell) {
  return cell.character == ' ';
}

}  // namespace

// The table must stay sorted by code point for lower_bound to find entries; a code point not in
// it, such as U+0100, gives an empty view.
std::string_view ascii_transliteration(char32_t code_point) {
  const auto* found =
      std::lower_bound(kTransliterations.begin(), kTransliterations.end(), code_point,
                       [](const std::pair<char32_t, std::string_view>& entry, char32_t c) {
                         return entry.first < c;
                       });
  return found != kTransliterations.end() && found->first == code_point ? found->second
                                                                        : std::string_view{};
}

bool spreads(const escape::OutputCharset& charset, std::uint8_t cp850) {
  const std::string_view glyph = charset.glyph(cp850);
  return glyph.size() > 1 && glyph == ascii_transliteration(console::pc_glyph(cp850));
}

namespace {

// How many cells each cell of the grid takes as shown: its stand-in's
// letters, and for the last cell of a frame's edge (a run of one character,
// as the greeting's row of stars) the cells the framed line beside it
// gained, so the frame still closes round it.
using Widths = std::vector<std::array<int, kScreenWidth + 1>>;

int extra_cells(const console::CellGrid& grid, const escape::OutputCharset& charset, int x, int y) {
  const std::uint8_t character = grid.at(x, y).character;
  // Cells added beyond the cell's own: 1 for "Ae", 2 for "1/4", 0 when the byte does not spread.
  return spreads(charset, character) ? static_cast<int>(charset.glyph(character).size()) - 1 : 0;
}

// Whether columns `from` to `to` of row `y` are one run of a character that
// no letter or digit is, and no more.
bool is_edge(const console::CellGrid& grid, int y, int from, int to) {
  // Rows above the first or below the last have no edge, so callers may pass y - 1 and y + 1
  // freely.
  if (y < 1 || y > grid.height()) return false;
  const std::uint8_t edge = grid.at(from, y).character;
  if (edge == ' ' || std::isalnum(edge) != 0 || edge >= 0x80) return false;
  for (int x = from; x <= to; ++x) {
    if (grid.at(x, y).character != edge) return false;
  }
  // The run must match the stretch exactly: the same character just past either end makes a longer
  // line, which is left alone.
  return (from == 1 || grid.at(from - 1, y).character != edge) &&
         (to == grid.width() || grid.at(to + 1, y).character != edge);
}

Widths shown_widths(const console::CellGrid& grid, const escape::OutputCharset& charset) {
  // Indexed from 1 like the grid, with row and column 0 unused; every cell starts one cell wide.
  Widths widths(static_cast<std::size_t>(grid.height()) + 1);
  for (auto& row : widths) row.fill(1);
  for (int y = 1; y <= grid.height(); ++y) {
    for (int x = 1; x <= grid.width(); ++x) {
      widths[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] +=
          extra_cells(grid, charset, x, y);
    }
  }
  // Each stretch of text up to two blanks that grew, and the edges beside it.
  for (int y = 1; y <= grid.height(); ++y) {
    for (int from = 1; from <= grid.width();) {
      if (is_blank(grid.at(from, y))) {
        ++from;
        continue;
      }
      int to = from;
      int grown = extra_cells(grid, charset, from, y);
      // A stretch runs on over single blanks and ends before two blanks or a blank in the last
      // column: in "Ä B  x" it is "Ä B", then "x".
      while (to < grid.width() && !(is_blank(grid.at(to + 1, y)) &&
                                    (to + 1 == grid.width() || is_blank(grid.at(to + 2, y))))) {
        ++to;
        grown += extra_cells(grid, charset, to, y);
      }
      for (const int edge_y : {y - 1, y + 1}) {
        // Only a stretch that grew widens an edge, and only at its last cell, so the frame's end
        // moves right by the cells the text gained.
        if (grown > 0 && is_edge(grid, edge_y, from, to)) {
          int& width = widths[static_cast<std::size_t>(edge_y)][static_cast<std::size_t>(to)];
          // The larger growth wins when an edge lies between a stretch above and one below.
          width = std::max(width, 1 + grown);
        }
      }
      from = to + 1;
    }
  }
  return widths;
}

}  // namespace

console::CellGrid spread_transliterations(const console::CellGrid& grid,
                                          const escape::OutputCharset& charset) {
  const Widths widths = shown_widths(grid, charset);
  console::CellGrid out;
  int cursor_x = grid.cursor_x();
  for (int y = 1; y <= grid.height(); ++y) {
    std::vector<Cell> row;
    // Cells gained in this row and not yet given back by dropping blanks.
    int push = 0;
    for (int x = 1; x <= grid.width(); ++x) {
      if (y == grid.cursor_y() && x == grid.cursor_x()) {
        // The cursor lands on the first shown cell of its grid cell, capped at the screen width.
        cursor_x = std::min(static_cast<int>(row.size()) + 1, kScreenWidth);
      }
      const Cell cell = grid.at(x, y);
      const bool blank_follows = x == grid.width() || is_blank(grid.at(x + 1, y));
      // A blank followed by a blank or the row's end is dropped while push is positive: "Ä  x"
      // with "Ae" gives "Ae x", keeping x in column 4.
      if (push > 0 && is_blank(cell) && blank_follows) {
        --push;  // taken back
        continue;
      }
      const int width = widths[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      if (spreads(charset, cell.character)) {
        for (const char c : charset.glyph(cell.character)) {
          row.push_back({static_cast<std::uint8_t>(c), cell.attribute});
        }
      } else {
        row.insert(row.end(), static_cast<std::size_t>(width), cell);
      }
      push += width - 1;
    }
    // Cells pushed past the grid's width are cut off.
    for (int x = 1; x <= grid.width() && x <= static_cast<int>(row.size()); ++x) {
      out.put(x, y, row[static_cast<std::size_t>(x - 1)]);
    }
  }
  // Only the column moves; the cursor keeps its row.
  out.set_cursor(cursor_x, grid.cursor_y());
  return out;
}

}  // namespace terminal
