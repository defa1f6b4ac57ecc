#include "terminal/transliteration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/cp850.h"
#include "terminal/charset.h"

namespace terminal {
namespace {

using console::Cell;
using console::CellGrid;
using console::operator""_cp850;

// A row of code page 850 text from column 1 in attribute 0x3F, the rest
// blanks in 0x07.
CellGrid row_of(std::string_view cp850, int cursor_x) {
  CellGrid grid;
  for (std::size_t i = 0; i < cp850.size(); ++i) {
    grid.put(static_cast<int>(i) + 1, 3, Cell{static_cast<std::uint8_t>(cp850[i]), 0x3F});
  }
  grid.set_cursor(cursor_x, 3);
  return grid;
}

std::string text_of(const CellGrid& grid, int y) {
  std::string out;
  for (int x = 1; x <= grid.width(); ++x) out += static_cast<char>(grid.at(x, y).character);
  return out.erase(out.find_last_not_of(' ') + 1);
}

TEST(TransliterationTest, GermanLettersAndBoxDrawingHaveAsciiStandIns) {
  const struct {
    char32_t code_point;
    std::string_view ascii;
  } table[] = {{U'ä', "ae"}, {U'Ö', "Oe"}, {U'ü', "ue"}, {U'ß', "ss"}, {U'é', "e"}, {U'½', "1/2"},
               {U'─', "-"},  {U'║', "|"},  {U'╔', "+"},  {U'€', ""},   {U'☺', ""}};
  for (const auto& c : table) {
    EXPECT_EQ(ascii_transliteration(c.code_point), c.ascii) << static_cast<int>(c.code_point);
  }
}

TEST(TransliterationTest, AStandInOfSeveralLettersPushesItsRowUntilBlanksGiveWay) {
  const escape::OutputCharset ascii = output_charset("ANSI_X3.4-1968");
  const struct {
    std::string_view row;
    int cursor_x;
    std::string_view shown;
    int shown_cursor_x;
  } table[] = {
      // two blanks in a row take the push back; a single one keeps words apart
      {"Tschüss ,Anna  bis zum nächsten Mal."_cp850, 1, "Tschuess ,Anna bis zum naechsten Mal.", 1},
      // a window's frame keeps its column
      {"| Jörg    |"_cp850, 13, "| Joerg   |", 13},
      {"| Jörg|"_cp850, 8, "| Joerg|", 9},
      // the cursor moves with its cell
      {"Vorname: Jörg"_cp850, 14, "Vorname: Joerg", 15},
      {"Größe"_cp850, 6, "Groesse", 8},
  };
  for (const auto& c : table) {
    const CellGrid shown = spread_transliterations(row_of(c.row, c.cursor_x), ascii);
    EXPECT_EQ(text_of(shown, 3), c.shown);
    EXPECT_EQ(shown.cursor_x(), c.shown_cursor_x) << c.shown;
    EXPECT_EQ(shown.at(1, 3).attribute, 0x3F);
  }
}

// The greeting's frame of stars is as long as the line it frames: it
// grows with that line's stand-ins, and only with those of that line.
TEST(TransliterationTest, AFramesEdgeGrowsWithTheLineItFrames) {
  const escape::OutputCharset ascii = output_charset("ANSI_X3.4-1968");
  const struct {
    std::vector<std::string_view> rows;
    std::vector<std::string_view> shown;
  } table[] = {
      {{"*********************", "* Hallo Jörg Weiß ! *"_cp850, "*********************"},
       {"***********************", "* Hallo Joerg Weiss ! *", "***********************"}},
      // an edge half drawn yet, or wider than the line, or of letters, stays
      {{"*******", "* Hallo Jörg ! *"_cp850, "-----------------"},
       {"*******", "* Hallo Joerg ! *", "-----------------"}},
      {{"", "* Hallo Jörg ! *"_cp850, "xxxxxxxxxxxxxxxx"},
       {"", "* Hallo Joerg ! *", "xxxxxxxxxxxxxxxx"}},
      // each stretch of text between two blanks has its own edges
      {{"====", "Jörg  Ben"_cp850, "====  ==="}, {"=====", "Joerg Ben", "===== ==="}},
  };
  for (const auto& c : table) {
    CellGrid grid;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      for (std::size_t x = 0; x < c.rows[i].size(); ++x) {
        grid.put(static_cast<int>(x) + 6, static_cast<int>(i) + 4,
                 {static_cast<std::uint8_t>(c.rows[i][x]), 0x3F});
      }
    }
    const CellGrid shown = spread_transliterations(grid, ascii);
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
      const std::string expected = c.shown[i].empty() ? "" : "     " + std::string(c.shown[i]);
      EXPECT_EQ(text_of(shown, static_cast<int>(i) + 4), expected) << c.shown[1];
    }
  }
}

TEST(TransliterationTest, WhatIsPushedOffTheRowIsLost) {
  const escape::OutputCharset ascii = output_charset("ANSI_X3.4-1968");
  const std::string full(80, '\x84');
  const CellGrid shown = spread_transliterations(row_of(full, 80), ascii);
  std::string forty_ae;
  for (int i = 0; i < 40; ++i) forty_ae += "ae";
  EXPECT_EQ(text_of(shown, 3), forty_ae);
  EXPECT_EQ(shown.cursor_x(), 80);
}

}  // namespace
}  // namespace terminal
