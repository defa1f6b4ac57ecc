/*
 * Renders a CellGrid as UTF-8 text rows and legend-letter attribute rows, for a dump or for
 * comparison with an ExpectedScreen. Control bytes show as control pictures so they stay visible.
 * Both paths complete the legend with fresh letters for attributes it lacks. screen_is pads the
 * expected side to full size, marks rows that differ on either side with '>', and prints both
 * screens.
 */
#include "support/screen_dump.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "console/cp850.h"

namespace test_support {

namespace {

constexpr int kWidth = console::kScreenWidth;
constexpr int kHeight = console::kScreenHeight;

char32_t shown_as(std::uint8_t byte) {
  // Control bytes map to the control pictures block: byte 9 becomes U+2409.
  if (byte < 32) return U'\u2400' + byte;
  if (byte == 127) return U'\u2421';
  return console::cp850_to_unicode(byte);
}

std::string hex(std::uint8_t attribute) {
  // Two upper-case hex digits plus the terminator fit in three chars.
  char text[3];
  std::snprintf(text, sizeof text, "%02X", attribute);
  return text;
}

char letter_for(const Legend& legend, std::uint8_t attribute) {
  // The first entry with the attribute wins.
  for (const LegendEntry& entry : legend) {
    if (entry.attribute == attribute) return entry.letter;
  }
  return '?';
}

// The legend extended by fresh letters for every attribute on the grid it lacks.
Legend completed(Legend legend, const console::CellGrid& grid) {
  // Each new attribute takes the first letter of this pool not yet in the legend, or '#' once all
  // are taken. Because the entry is appended at once, a repeat of that attribute finds it and
  // keeps the same letter.
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int y = 1; y <= kHeight; ++y) {
    for (int x = 1; x <= kWidth; ++x) {
      const std::uint8_t attribute = grid.at(x, y).attribute;
      if (letter_for(legend, attribute) != '?') continue;
      const auto unused = std::find_if(letters.begin(), letters.end(), [&](char c) {
        return std::none_of(legend.begin(), legend.end(),
                            [c](const LegendEntry& e) { return e.letter == c; });
      });
      legend.push_back({unused == letters.end() ? '#' : *unused, attribute});
    }
  }
  return legend;
}

std::string legend_text(const Legend& legend) {
  std::string out = "legend:";
  for (const LegendEntry& entry : legend)
    out += " " + std::string(1, entry.letter) + "=" + hex(entry.attribute);
  return out;
}

std::string side_by_side(const std::vector<std::string>& text,
                         const std::vector<std::string>& attributes,
                         const std::vector<bool>& differs) {
  std::ostringstream out;
  for (int y = 0; y < kHeight; ++y) {
    // A row reads: marker, the row number padded to two places, the text between bars, then its
    // attribute letters.
    out << (differs[static_cast<std::size_t>(y)] ? '>' : ' ') << (y + 1 < 10 ? " " : "") << y + 1
        << " |" << text[static_cast<std::size_t>(y)] << "| "
        << attributes[static_cast<std::size_t>(y)] << '\n';
  }
  return out.str();
}

std::string padded_text(const std::vector<std::string>& lines, std::size_t y) {
  // Cells are counted by code point, not byte, so "ö" counts once. A line longer than 80 cells is
  // left unpadded and then differs.
  std::string line = y < lines.size() ? lines[y] : std::string();
  std::size_t cells = 0;
  for (std::size_t pos = 0; pos < line.size();) {
    console::decode_utf8(line, pos);
    ++cells;
  }
  if (cells < static_cast<std::size_t>(kWidth)) line.append(kWidth - cells, ' ');
  return line;
}

std::string padded_attributes(const std::string& line) {
  // An empty line stays empty; otherwise ".w" becomes "." followed by 79 'w'.
  if (line.empty() || line.size() >= static_cast<std::size_t>(kWidth)) return line;
  return line + std::string(kWidth - line.size(), line.back());
}

}  // namespace

std::vector<std::string> text_lines(const console::CellGrid& grid) {
  std::vector<std::string> lines;
  for (int y = 1; y <= kHeight; ++y) lines.push_back(text_at(grid, 1, y, kWidth));
  return lines;
}

std::string text_at(const console::CellGrid& grid, int x, int y, int count) {
  std::string line;
  // Covers columns x to x+count-1.
  for (int column = x; column < x + count; ++column) {
    console::append_utf8(line, shown_as(grid.at(column, y).character));
  }
  return line;
}

std::vector<std::string> attribute_lines(const console::CellGrid& grid, const Legend& legend) {
  std::vector<std::string> lines;
  for (int y = 1; y <= kHeight; ++y) {
    std::string line;
    for (int x = 1; x <= kWidth; ++x) line += letter_for(legend, grid.at(x, y).attribute);
    lines.push_back(line);
  }
  return lines;
}

std::string dump(const console::CellGrid& grid) {
  // The legend starts empty, so letters follow the order in which attributes first appear,
  // scanning rows top to bottom; no row is marked.
  const Legend legend = completed({}, grid);
  std::ostringstream out;
  out << side_by_side(text_lines(grid), attribute_lines(grid, legend), std::vector<bool>(kHeight))
      << legend_text(legend) << "  cursor: " << grid.cursor_x() << "," << grid.cursor_y() << '\n';
  return out.str();
}

testing::AssertionResult screen_is(const console::CellGrid& grid, const ExpectedScreen& expected) {
  // Any attribute count other than 0 or 25 fails before comparing.
  if (!expected.attributes.empty() &&
      expected.attributes.size() != static_cast<std::size_t>(kHeight)) {
    return testing::AssertionFailure() << "the expected attributes need " << kHeight
                                       << " lines, not " << expected.attributes.size();
  }
  // Completing the expected legend keeps letters for unexpected attributes from clashing with the
  // expected ones.
  const Legend legend = completed(expected.legend, grid);
  const auto actual_text = text_lines(grid);
  const auto actual_attributes = attribute_lines(grid, legend);
  std::vector<std::string> want_text;
  std::vector<std::string> want_attributes;
  std::vector<bool> differs(kHeight);
  bool same = true;
  for (std::size_t y = 0; y < static_cast<std::size_t>(kHeight); ++y) {
    want_text.push_back(padded_text(expected.text, y));
    // With no expected attributes the actual ones are copied, so only the text can differ.
    want_attributes.push_back(expected.attributes.empty()
                                  ? actual_attributes[y]
                                  : padded_attributes(expected.attributes[y]));
    differs[y] = want_text[y] != actual_text[y] || want_attributes[y] != actual_attributes[y];
    same = same && !differs[y];
  }
  const std::pair<int, int> cursor{grid.cursor_x(), grid.cursor_y()};
  // The cursor counts only when the expectation gives one.
  const bool cursor_ok = !expected.cursor || *expected.cursor == cursor;
  if (same && cursor_ok) return testing::AssertionSuccess();
  auto failure = testing::AssertionFailure();
  failure << "\nexpected screen:\n" << side_by_side(want_text, want_attributes, differs);
  if (expected.cursor)
    failure << "cursor: " << expected.cursor->first << "," << expected.cursor->second << '\n';
  failure << "actual screen:\n"
          << side_by_side(actual_text, actual_attributes, differs) << legend_text(legend)
          << "\ncursor: " << cursor.first << "," << cursor.second << '\n';
  return failure;
}

}  // namespace test_support
