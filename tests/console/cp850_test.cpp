#include "console/cp850.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace console {
namespace {

TEST(Cp850, EveryByteHasItsOwnCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(unicode_to_cp850(cp850_to_unicode(b)), b) << byte;
  }
}

TEST(Cp850, Utf8RoundTripKeepsEveryByte) {
  std::string utf8;
  for (int byte = 0; byte < 256; ++byte) {
    append_utf8(utf8, cp850_to_unicode(static_cast<std::uint8_t>(byte)));
  }
  std::size_t pos = 0;
  for (int byte = 0; byte < 256; ++byte) {
    ASSERT_LT(pos, utf8.size());
    EXPECT_EQ(unicode_to_cp850(decode_utf8(utf8, pos)), byte) << byte;
  }
  EXPECT_EQ(pos, utf8.size());
  std::string shown;
  for (const int byte : {0x81, 0xE1, 0xDB})
    append_utf8(shown, cp850_to_unicode(static_cast<std::uint8_t>(byte)));
  EXPECT_EQ(shown, "üß█");
}

TEST(Cp850, LiteralsBecomeCodePageBytesAtCompileTime) {
  constexpr std::string_view kFarewell = "Tschüss, Jürgen!"_cp850;
  static_assert(kFarewell.size() == 16);
  EXPECT_EQ(kFarewell, "Tsch\x81ss, J\x81rgen!");
  EXPECT_EQ("ÄÖÜäöüß"_cp850, "\x8E\x99\x9A\x84\x94\x81\xE1");
  EXPECT_EQ("╔═╗"_cp850, "\xC9\xCD\xBB");
  EXPECT_EQ(""_cp850, "");
}

TEST(Cp850, CharactersOutsideTheCodePageHaveNoByte) {
  EXPECT_EQ(unicode_to_cp850(U'€'), std::nullopt);
  EXPECT_EQ(unicode_to_cp850(U'\U0001F600'), std::nullopt);  // outside the basic plane
  EXPECT_EQ(unicode_to_cp850(U'ß'), 0xE1);
}

// What a strict reading makes of the front of some bytes: the status, the
// code point of a character, and how many bytes it takes.
TEST(Utf8, ReadsStrictlyAndSaysHowFarEachStretchGoes) {
  using S = Utf8Read::Status;
  struct Case {
    std::string_view bytes;
    S status;
    char32_t code_point;
    std::size_t length;
  };
  const Case cases[] = {
      {"a", S::kCharacter, U'a', 1},
      {"\xC3\xA4!", S::kCharacter, U'ä', 2},
      {"\xE2\x82\xAC", S::kCharacter, U'€', 3},
      {"\xF0\x9F\x98\x80", S::kCharacter, U'\U0001F600', 4},
      {"\xF4\x8F\xBF\xBF", S::kCharacter, U'\U0010FFFF', 4},
      {"\xFF", S::kMalformed, 0, 1},          // no lead byte
      {"\x80", S::kMalformed, 0, 1},          // a continuation alone
      {"\xC0\x80", S::kMalformed, 0, 1},      // overlong NUL in two bytes
      {"\xE0\x80\x80", S::kMalformed, 0, 1},  // overlong NUL in three
      {"\xE0\x83\xA4", S::kMalformed, 0, 1},  // overlong ä
      {"\xF0\x80\x80\x80", S::kMalformed, 0, 1},
      {"\xED\xA0\x80", S::kMalformed, 0, 1},      // a surrogate
      {"\xF4\x90\x80\x80", S::kMalformed, 0, 1},  // past U+10FFFF
      {"\xE2\x82x", S::kMalformed, 0, 2},         // broken off before x
      {"\xC3", S::kIncomplete, 0, 1},
      {"\xF0\x9F\x98", S::kIncomplete, 0, 3},
  };
  for (const Case& c : cases) {
    const Utf8Read read = read_utf8(c.bytes);
    EXPECT_EQ(read.status, c.status) << testing::PrintToString(c.bytes);
    EXPECT_EQ(read.length, c.length) << testing::PrintToString(c.bytes);
    if (c.status == S::kCharacter) {
      EXPECT_EQ(read.code_point, c.code_point) << testing::PrintToString(c.bytes);
    }
  }
}

}  // namespace
}  // namespace console
