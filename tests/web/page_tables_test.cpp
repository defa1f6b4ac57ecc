/*
 * Checks the JSON object page_tables_json builds for the web page: grid size, palette, flag bits,
 * input kinds, key codes by physical key, control characters and a glyph for every code page 850
 * byte. The tests look for fixed fragments of the text rather than parsing it, so a change in
 * spacing or in the order of adjacent keys breaks them.
 */
#include "web/page_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace web {
namespace {

TEST(PageTables, HoldWhatThePageReads) {
  const std::string json = page_tables_json();
  ASSERT_EQ(json.front(), '{');
  ASSERT_EQ(json.back(), '}');
  const char* expected[] = {
      R"("columns":80,"rows":25)",
      R"("palette":["#000000","#0000aa",)",
      R"("#aa5500")",  // brown, not dark yellow
      R"("#ffffff"])",
      R"("flags":{"shift":1,"ctrl":2,"leftAlt":4,"rightAlt":8,"enhanced":16,"released":32})",
      R"("inputKinds":{"text":"text","wholeNumber":"whole-number",)",
      R"("decimalNumber":"decimal-number","key":"key"})",
      R"("KeyQ":[16,0])",
      R"("KeyA":[30,0])",
      R"("Digit0":[11,0])",
      R"("Quote":[40,0])",
      R"("Space":[57,0])",
      R"("F10":[68,0])",
      R"("NumpadEnter":[28,1])",
      R"("ArrowUp":[72,1])",
      R"("Numpad6":[77,0])",
      R"("controls":{"Enter":13,"Backspace":8,"Tab":9,"Escape":27})",
      R"("glyphs":[32,9786,9787,)",  // byte 0 shows as a blank, 1 as U+263A
  };
  for (const char* part : expected) EXPECT_NE(json.find(part), std::string::npos) << part;
}

TEST(PageTables, AsciiKeysAreIndexedByCharacter) {
  const std::string json = page_tables_json();
  // Nine is the length of "ascii":[, so the substring starts at the first entry, each entry being
  // a bracketed pair.
  const std::string ascii = json.substr(json.find(R"("ascii":[)") + 9);
  // Entries 0 to 31 have no key; ' ' (32) is Space, '!' (33) Shift+1.
  std::string expected;
  for (int i = 0; i < 32; ++i) expected += "[0,0],";
  expected += "[57,0],[2,1],";
  EXPECT_EQ(ascii.substr(0, expected.size()), expected);
  // Counts every '[' to the end of the text, so this holds only while nothing bracketed follows
  // the ascii list.
  EXPECT_EQ(std::count(ascii.begin(), ascii.end(), '['), 128);
}

TEST(PageTables, GlyphsAreTheCodePage850OfEveryByte) {
  const std::string json = page_tables_json();
  std::istringstream list(json.substr(json.find(R"("glyphs":[)") + 10));
  std::vector<int> glyphs;
  // Reads each number and skips the comma after it; the closing ']' fails the read and ends the
  // loop.
  for (int glyph = 0; list >> glyph; list.ignore(1)) glyphs.push_back(glyph);
  ASSERT_EQ(glyphs.size(), 256U);
  EXPECT_EQ(glyphs[0x41], 'A');
  EXPECT_EQ(glyphs[0x84], 0xe4);    // a with diaeresis
  EXPECT_EQ(glyphs[0xc4], 0x2500);  // a box line
  EXPECT_EQ(glyphs[0xdb], 0x2588);  // a full block
}

}  // namespace
}  // namespace web
