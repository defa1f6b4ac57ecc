#include "console/cp850.h"

#include <gtest/gtest.h>

#include <string>

namespace console {
namespace {

TEST(Cp850, EveryByteHasItsOwnCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(unicode_to_cp850(cp850_to_unicode(b)), b) << byte;
  }
}

TEST(Cp850, Utf8RoundTripKeepsEveryByte) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  const std::string utf8 = cp850_to_utf8(all);
  EXPECT_EQ(utf8_to_cp850(utf8), all);
  EXPECT_EQ(cp850_to_utf8("\x81\xE1\xDB"), "üß█");
}

TEST(Cp850, LiteralsBecomeCodePageBytesAtCompileTime) {
  constexpr std::string_view kFarewell = "Tschüss, Jürgen!"_cp850;
  static_assert(kFarewell.size() == 16);
  EXPECT_EQ(kFarewell, "Tsch\x81ss, J\x81rgen!");
  EXPECT_EQ("ÄÖÜäöüß"_cp850, "\x8E\x99\x9A\x84\x94\x81\xE1");
  EXPECT_EQ("╔═╗"_cp850, "\xC9\xCD\xBB");
  EXPECT_EQ(""_cp850, "");
}

TEST(Cp850, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(utf8_to_cp850("5 €"), "5 ?");
  EXPECT_EQ(utf8_to_cp850("a\xFF"
                          "b"),
            "a?b");                         // no UTF-8 lead byte
  EXPECT_EQ(utf8_to_cp850("a\xC3"), "a?");  // sequence cut short
  EXPECT_EQ(utf8_to_cp850("\xE2\x82"
                          "x"),
            "??x");                                     // cut short before x
  EXPECT_EQ(utf8_to_cp850("\xF0\x9F\x98\x80!"), "?!");  // outside the basic plane
}

}  // namespace
}  // namespace console
