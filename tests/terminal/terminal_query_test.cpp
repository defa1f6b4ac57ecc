#include "terminal/terminal_query.h"

#include <gtest/gtest.h>

#include "harness/terminal_model.h"
#include "terminal/key_decoder.h"

namespace terminal {
namespace {

using terminal_test::Answers;
using terminal_test::kXtermPalette;
using terminal_test::ModelAnswers;
using terminal_test::TerminalModel;

constexpr std::string_view kDeviceAttributes = "\x1b[?1;2c";

// The answers of a model terminal to the questions, and what the reader makes
// of them fed in one piece and byte by byte.
struct Exchange {
  TerminalAnswers answers;
  std::string keys;
};

Exchange read_answers(std::string_view input, bool byte_by_byte) {
  AnswerReader reader;
  Exchange out;
  if (byte_by_byte) {
    for (const char c : input) out.keys += reader.feed(std::string_view(&c, 1));
  } else {
    out.keys = reader.feed(input);
  }
  out.keys += reader.take_rest();
  out.answers = reader.answers();
  return out;
}

TEST(AnswerReaderTest, ReadsWhatEachModelTerminalProves) {
  TerminalModel only_16 = {Answers::kLikeXterm, 16, false, kXtermPalette};
  TerminalModel only_256 = {Answers::kLikeXterm, 256, false, kXtermPalette};
  const struct {
    const char* name;
    TerminalModel model;
    bool answered;
    bool direct;
    bool indexed_256;
    bool palette;
  } table[] = {
      {"xterm", {Answers::kLikeXterm}, true, true, true, true},
      {"xterm with 256 colours", only_256, true, false, true, true},
      {"xterm with 16 colours", only_16, true, false, false, true},
      {"device attributes only", {Answers::kDeviceAttributesOnly}, true, false, false, false},
      {"nothing", {Answers::kNothing}, false, false, false, false},
  };
  for (const auto& c : table) {
    ModelAnswers model(c.model);
    const std::string input = model.answer(terminal_questions());
    for (const bool byte_by_byte : {false, true}) {
      const Exchange exchange = read_answers(input, byte_by_byte);
      EXPECT_EQ(exchange.keys, "") << c.name << ": no answer is a key";
      EXPECT_EQ(exchange.answers.answered, c.answered) << c.name;
      EXPECT_EQ(exchange.answers.direct_colour, c.direct) << c.name;
      EXPECT_EQ(exchange.answers.indexed_256, c.indexed_256) << c.name;
      ASSERT_EQ(exchange.answers.palette.has_value(), c.palette) << c.name;
      if (c.palette) {
        EXPECT_EQ(*exchange.answers.palette, kXtermPalette) << c.name;
      }
    }
  }
}

TEST(AnswerReaderTest, OtherTerminalsSpellingsProveTheSame) {
  const struct {
    const char* input;
    bool direct;
    bool indexed_256;
  } table[] = {
      // kitty names RGB as a flag; tmux's Tc
      {"\x1bP1+r524742\x1b\\", true, false},
      {"\x1bP1+r5463\x1b\\", true, false},
      // DECRQSS with ';' and with the digit DEC's manuals give
      {"\x1bP1$r0;48;2;1;2;3m\x1b\\", true, false},
      {"\x1bP0$r48:2:1:2:3m\x1b\\", true, false},
      // the nearest of 256 kept instead, or another colour: no proof
      {"\x1bP1$r0;48;5;16m\x1b\\", false, false},
      {"\x1bP1$r0;48;2;1;2;30m\x1b\\", false, false},
      // colors of a direct-colour entry; 88 colours are not 256
      {"\x1bP1+r636F6C6F7273=3136373737323136\x1b\\", true, true},
      {"\x1bP1+r636F6C6F7273=3838\x1b\\", false, false},
      // an unknown name, colour 255 ended by BEL
      {"\x1bP0+r524742\x1b\\", false, false},
      {"\x1b]4;255;rgb:ee/ee/ee\a", false, true},
  };
  for (const auto& c : table) {
    const Exchange exchange =
        read_answers(std::string(c.input) + std::string(kDeviceAttributes), false);
    EXPECT_EQ(exchange.answers.direct_colour, c.direct) << c.input;
    EXPECT_EQ(exchange.answers.indexed_256, c.indexed_256) << c.input;
    EXPECT_EQ(exchange.keys, "") << c.input;
  }
}

TEST(AnswerReaderTest, KeysTypedMeanwhilePassInOrderAndAnswersNever) {
  const std::string input = std::string("J\xc3\xb6") + "\x1bP1+r5463\x1b\\" + "r\x1b[A" +
                            "\x1b]4;1;rgb:cdcd/0000/0000\x1b\\" + std::string(kDeviceAttributes) +
                            "g\x1b";
  for (const bool byte_by_byte : {false, true}) {
    const Exchange exchange = read_answers(input, byte_by_byte);
    EXPECT_EQ(exchange.keys, "J\xc3\xb6r\x1b[Ag\x1b");
    EXPECT_TRUE(exchange.answers.answered);
    EXPECT_TRUE(exchange.answers.direct_colour);
    EXPECT_FALSE(exchange.answers.palette) << "one colour of sixteen";
  }
}

TEST(AnswerReaderTest, EndsWithTheDeviceAttributesOrTheBound) {
  AnswerReader reader;
  EXPECT_FALSE(reader.done(0));
  EXPECT_FALSE(reader.done(kQueryBoundMs - 1));
  EXPECT_TRUE(reader.done(kQueryBoundMs));
  EXPECT_EQ(reader.feed("\x1b[?6"), "");
  EXPECT_FALSE(reader.done(1)) << "half an answer";
  EXPECT_EQ(reader.feed("2;22c"), "");
  EXPECT_TRUE(reader.done(1));
}

TEST(AnswerReaderTest, AStringWithoutEndIsDroppedNotTyped) {
  AnswerReader reader;
  EXPECT_EQ(reader.feed("\x1bP1+r" + std::string(5000, '4')), "");
  EXPECT_EQ(reader.feed("x"), "x");
}

// Answers that come after the bound reach the keyboard's decoder, which
// drops them whole.
TEST(AnswerReaderTest, LateAnswersAreNoKeysEither) {
  ModelAnswers model({Answers::kLikeXterm});
  const std::string late = model.answer(terminal_questions());
  for (const bool byte_by_byte : {false, true}) {
    KeyDecoder decoder;
    std::vector<console::KeyEvent> keys;
    if (byte_by_byte) {
      for (const char c : late) {
        const auto some = decoder.feed(std::string_view(&c, 1));
        keys.insert(keys.end(), some.begin(), some.end());
      }
    } else {
      keys = decoder.feed(late + "x");
    }
    const auto more = decoder.feed(byte_by_byte ? "x" : "");
    keys.insert(keys.end(), more.begin(), more.end());
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].character, 'x');
  }
}

TEST(ParseX11ColourTest, ScalesEachWidthToEightBits) {
  const struct {
    const char* text;
    std::optional<Rgb> rgb;
  } table[] = {
      {"rgb:cdcd/cdcd/0000", Rgb{0xCD, 0xCD, 0x00}},
      {"rgb:ff/80/00", Rgb{0xFF, 0x80, 0x00}},
      {"rgb:f/8/0", Rgb{0xFF, 0x88, 0x00}},
      {"rgb:fff/000/7ff", Rgb{0xFF, 0x00, 0x7F}},
      {"rgb:ffff/ffff", std::nullopt},
      {"rgb:ffff/ffff/ffff/ffff", std::nullopt},
      {"rgb:fffff/0/0", std::nullopt},
      {"rgb:zz/00/00", std::nullopt},
      {"#ff0000", std::nullopt},
  };
  for (const auto& c : table) EXPECT_EQ(parse_x11_colour(c.text), c.rgb) << c.text;
}

}  // namespace
}  // namespace terminal
