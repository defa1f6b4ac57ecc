/*
 * Tests conversion between the program's code page 850 bytes and the terminal's character set.
 * output_charset gives a glyph and an encoding for each byte, from_utf8 converts UTF-8 text into a
 * named charset, and InputCharset turns terminal input into UTF-8. Characters a charset lacks
 * become '?', one per character.
 */
#include "terminal/charset.h"

#include <gtest/gtest.h>

namespace terminal {
namespace {

// Control bytes keep their PC glyphs too: 0x01 is ☺, 0x00 a space, 0xFF a no-break space.
TEST(OutputCharsetTest, Utf8ShowsEveryByteAsThePcDoes) {
  const escape::OutputCharset utf8 = output_charset("UTF-8");
  const struct {
    std::uint8_t cp850;
    const char* shown;
  } table[] = {
      {'A', "A"},  {0x84, "ä"}, {0xE1, "ß"}, {0xC4, "─"}, {0xC9, "╔"}, {0xB1, "▒"},
      {0x01, "☺"}, {0x1B, "←"}, {0x0D, "♪"}, {0x00, " "}, {0x7F, "⌂"}, {0xFF, "\u00A0"},
  };
  for (const auto& c : table) EXPECT_EQ(utf8.glyph(c.cp850), c.shown) << int{c.cp850};
}

// Every byte of every glyph of all 256 codes is checked. UTF-8 is exempt from the 0x80–0x9F test
// only because its multibyte sequences use those bytes as continuation bytes.
TEST(OutputCharsetTest, NoByteReachesTheTerminalAsAControl) {
  // KOI8-R and CP437 put box drawing and letters where other terminals
  // read the C1 controls.
  for (const char* charset : {"UTF-8", "ISO-8859-15", "ANSI_X3.4-1968", "KOI8-R", "CP437"}) {
    const escape::OutputCharset output = output_charset(charset);
    for (int byte = 0; byte < 256; ++byte) {
      for (const char c : output.glyph(static_cast<std::uint8_t>(byte))) {
        const auto u = static_cast<unsigned char>(c);
        EXPECT_FALSE(u < 0x20 || u == 0x7F ||
                     (u >= 0x80 && u < 0xA0 && std::string_view(charset) != "UTF-8"))
            << charset << " byte " << byte;
      }
    }
  }
}

// 0x84, 0x94, 0x81 and 0xE1 are ä, ö, ü and ß in CP850, and they land on their Latin-9 bytes.
// CP437 shares the box-drawing bytes, so 0xC9, 0xCD and 0xBB pass unchanged.
TEST(OutputCharsetTest, OtherCharsetsGoThroughIconvWithQuestionMarks) {
  const escape::OutputCharset latin9 = output_charset("ISO-8859-15");
  EXPECT_EQ(latin9.encode("\x84\x94\x81\xE1 A"), "\xE4\xF6\xFC\xDF A");
  EXPECT_EQ(latin9.encode("\xC4\x01"), "??") << "box drawing and symbols are missing";
  const escape::OutputCharset ascii = output_charset("ANSI_X3.4-1968");
  EXPECT_EQ(ascii.encode("Gr\x94\xE1"
                         "e"),
            "Gr??e");
  const escape::OutputCharset pc = output_charset("CP437");
  EXPECT_EQ(pc.encode("\xC9\xCD\xBB\x84"), "\xC9\xCD\xBB?") << "0x84 would be a C1 control";
}

// An unknown charset still yields output: ö and ß become one '?' each, and so does the box line. A
// UTF-8 sequence cut off at the end, "\xC3", counts as one missing character.
TEST(FromUtf8Test, GivesTheCharsetsBytesAndAQuestionMarkForEachMissingCharacter) {
  const struct {
    const char* charset;
    const char* utf8;
    const char* expected;
  } table[] = {
      {"UTF-8", "Lösung ─ 😀", "Lösung ─ 😀"},
      {"ISO-8859-15", "Lösung: 5 €", "L\xF6sung: 5 \xA4"},
      {"ISO-8859-1", "€─ß😀x", "??\xDF?x"},
      {"ANSI_X3.4-1968", "vergrößern", "vergr??ern"},
      {"no such charset", "Größe ─ 80", "Gr??e ? 80"},
      {"ISO-8859-1", "cut \xC3", "cut ?"},
  };
  for (const auto& c : table) EXPECT_EQ(from_utf8(c.utf8, c.charset), c.expected) << c.charset;
}

// Escape sequences pass through the conversion. In Shift_JIS, 0x82 is a lead byte with no trail
// yet, so it is held back and nothing is returned. The next call's 0xA0 completes it as U+3042.
TEST(InputCharsetTest, ConvertsToUtf8AndKeepsASplitCharacter) {
  InputCharset latin9("ISO-8859-15");
  EXPECT_EQ(latin9.to_utf8("\xE4x\x1b[A"), "äx\x1b[A");

  InputCharset shift_jis("SHIFT_JIS");
  EXPECT_EQ(shift_jis.to_utf8("a\x82"), "a");
  EXPECT_EQ(shift_jis.to_utf8("\xA0"), "\u3042");

  InputCharset utf8("UTF-8");
  EXPECT_EQ(utf8.to_utf8("\xC3"), "\xC3") << "the decoder itself keeps split UTF-8";
}

}  // namespace
}  // namespace terminal
