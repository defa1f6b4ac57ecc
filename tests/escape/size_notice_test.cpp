/*
 * Tests wrap_words, which splits text into lines no wider than a given width, breaking at spaces
 * and cutting words longer than a line.
 */
#include "escape/size_notice.h"

#include <gtest/gtest.h>

#include "console/cp850.h"

#include <string>
#include <vector>

namespace {

using console::operator""_cp850;
using escape::wrap_words;
using Lines = std::vector<std::string>;

TEST(SizeNoticeTest, WrapsBetweenWordsWithinTheWidth) {
  struct Case {
    std::string text;
    int width;
    Lines lines;
  };
  // A line may be exactly width long, as "ab cd" at 5 shows, and an empty text still yields one
  // empty line.
  const std::vector<Case> cases = {
      {"zu klein", 80, {"zu klein"}},
      {"Bitte auf mindestens 80 x 25", 12, {"Bitte auf", "mindestens", "80 x 25"}},
      {"ab cd", 5, {"ab cd"}},
      {"ab cd", 4, {"ab", "cd"}},
      // a word wider than the terminal is broken where the row ends
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a abcdefghij", 4, {"a", "abcd", "efgh", "ij"}},
      {"", 10, {""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wrap_words(c.text, c.width), c.lines) << '"' << c.text << "\" in " << c.width;
  }
}

TEST(SizeNoticeTest, NoLineOfTheNoticeIsWiderThanTheTerminal) {
  // Code page 850, one byte a character, as the notice is built.
  const std::string text(
      "Das Fenster ist zu klein für die Lektion. Bitte auf mindestens 80 x 25 Zeichen "
      "vergrößern"_cp850);
  // Widths from 1 up pass below the longest word and force cuts; with spaces removed from both
  // texts, the comparison shows that wrapping drops only spaces and keeps every letter in order.
  for (int width = 1; width <= 90; ++width) {
    std::string joined;
    for (const std::string& line : wrap_words(text, width)) {
      EXPECT_LE(static_cast<int>(line.size()), width);
      joined += line;
    }
    std::string letters = text;
    std::erase(letters, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, letters) << "width " << width;
  }
}

}  // namespace
