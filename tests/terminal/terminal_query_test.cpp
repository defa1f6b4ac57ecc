#include "terminal/terminal_query.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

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

// A terminal set to send 8-bit controls answers with them, as bytes or, in
// a UTF-8 locale, as U+0080 to U+009F: the answers prove the same, and keys
// typed meanwhile (whose UTF-8 bytes include 0x9C and 0x9F) stay keys.
TEST(AnswerReaderTest, EightBitAnswersProveTheSame) {
  ModelAnswers model({Answers::kLikeXterm});
  const std::string seven_bit = model.answer(terminal_questions());
  const auto eight_bit = [&seven_bit](bool in_utf8) {
    std::string out;
    for (std::size_t i = 0; i < seven_bit.size(); ++i) {
      const char next = i + 1 < seven_bit.size() ? seven_bit[i + 1] : '\0';
      if (seven_bit[i] == '\x1b' && std::string_view("P]\\[").find(next) != std::string::npos) {
        if (in_utf8) out += '\xc2';
        out += static_cast<char>(next + 0x40);
        ++i;
      } else {
        out += seven_bit[i];
      }
    }
    return out;
  };
  const Exchange expected = read_answers(seven_bit, false);
  ASSERT_TRUE(expected.answers.direct_colour);
  for (const bool in_utf8 : {false, true}) {
    const std::string input = "\xc3\x9c" + eight_bit(in_utf8) + "\xc3\x9f";
    for (const bool byte_by_byte : {false, true}) {
      const Exchange exchange = read_answers(input, byte_by_byte);
      EXPECT_EQ(exchange.answers, expected.answers) << in_utf8 << byte_by_byte;
      EXPECT_EQ(exchange.keys, "\xc3\x9c\xc3\x9f") << in_utf8 << byte_by_byte;
    }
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

// Answers far longer than any asked for (a broken or hostile terminal) are
// dropped whole, in bounded memory: nothing of them is typed.
TEST(AnswerReaderTest, AnAnswerIsDroppedWholeHoweverLong) {
  const std::string mebibyte(1 << 20, '4');
  const struct {
    const char* name;
    std::string bytes;
  } table[] = {
      {"capability", "\x1bP1+r" + mebibyte + "\x1b\\"},
      {"colour", "\x1b]4;1;" + mebibyte + "\a"},
      {"8-bit dcs",
       "\x90"
       "1+r" +
           mebibyte + "\x9c"},
      {"parameters", "\x1b[?" + mebibyte + "c"},
  };
  for (const auto& c : table) {
    AnswerReader reader;
    std::string keys;
    for (std::size_t from = 0; from < c.bytes.size(); from += 1024) {
      keys += reader.feed(std::string_view(c.bytes).substr(from, 1024));
    }
    keys += reader.feed("x");
    // Whatever went on to the keyboard, its decoder drops all but the key.
    KeyDecoder decoder;
    const auto decoded = decoder.feed(keys);
    ASSERT_EQ(decoded.size(), 1U) << c.name;
    EXPECT_EQ(decoded[0].character, 'x') << c.name;
  }
  // Cut off by the bound: the keyboard's decoder drops the rest of it.
  AnswerReader reader;
  EXPECT_EQ(reader.feed("\x1bP1+r" + mebibyte.substr(0, 5000)), "");
  KeyDecoder decoder;
  EXPECT_EQ(decoder.feed(reader.take_rest() + mebibyte + "\x1b\\x").size(), 1U);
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

// The start-up exchange as the program runs it: the answers that come
// within the bound go to the reader, the rest (and what it holds back) to
// the keyboard's decoder, which owes the late ones nothing.
struct Arrival {
  std::uint32_t at_ms;
  std::string bytes;
};
struct StartUp {
  TerminalAnswers answers;
  std::vector<console::KeyEvent> keys;
};
StartUp start_up(const std::vector<Arrival>& arrivals) {
  AnswerReader reader;
  std::size_t next = 0;
  std::string typed;
  std::uint32_t handed_over_ms = kQueryBoundMs;
  for (; next < arrivals.size() && !reader.done(arrivals[next].at_ms); ++next) {
    typed += reader.feed(arrivals[next].bytes);
    if (reader.done(arrivals[next].at_ms)) handed_over_ms = arrivals[next].at_ms;
  }
  typed += reader.take_rest();
  StartUp out{reader.answers(), {}};
  KeyDecoder decoder;
  if (!out.answers.answered) decoder.expect_answers();
  const auto take = [&out](const std::vector<console::KeyEvent>& keys) {
    out.keys.insert(out.keys.end(), keys.begin(), keys.end());
  };
  take(decoder.feed(typed));
  std::uint32_t last_ms = handed_over_ms;
  for (; next < arrivals.size(); ++next) {
    take(decoder.idle(arrivals[next].at_ms - last_ms));
    take(decoder.feed(arrivals[next].bytes));
    last_ms = arrivals[next].at_ms;
  }
  take(decoder.idle(60'000));
  return out;
}

// urxvt answers each colour on its own and ends it as the question ended,
// with a bare Escape among them; others end theirs with BEL or ST, and a
// terminal may cancel one with CAN or SUB. However late the answers come,
// split wherever a slow link splits them, none of them is typed, and those
// within the bound are read.
TEST(AnswerReaderTest, NoAnswerIsTypedWhateverItsEndAndDelay) {
  const struct {
    const char* name;
    const char* introducer;
    const char* terminator;
    bool read;
  } terminators[] = {
      {"bel", "\x1b]", "\a", true},
      {"st", "\x1b]", "\x1b\\", true},
      {"bare escape", "\x1b]", "\x1b", true},
      {"can", "\x1b]", "\x18", false},
      {"sub", "\x1b]", "\x1a", false},
      {"8-bit st", "\x9d", "\x9c", true},
      {"st in utf-8", "\xc2\x9d", "\xc2\x9c", true},
  };
  const std::uint32_t delays[] = {0, 50, 99, 100, 101, 150, 250, 499, 500, 501, 2000};
  const std::uint32_t gaps[] = {0, 49, 50, 51, 99, 100, 101, 250, 499};
  for (const auto& t : terminators) {
    std::string answer;
    for (std::size_t colour = 0; colour < 16; ++colour) {
      const Rgb rgb = kXtermPalette[colour];
      char text[64];
      std::snprintf(text, sizeof text, "4;%zu;rgb:%02x%02x/%02x%02x/%02x%02x", colour, rgb.red,
                    rgb.red, rgb.green, rgb.green, rgb.blue, rgb.blue);
      answer += t.introducer + std::string(text) + t.terminator;
    }
    answer += kDeviceAttributes;
    for (const std::uint32_t delay : delays) {
      const StartUp whole = start_up({{delay, answer}, {delay + 5000, "j"}});
      ASSERT_EQ(whole.keys.size(), 1U) << t.name << " after " << delay << " ms";
      EXPECT_EQ(whole.keys[0].character, 'j') << t.name << " after " << delay << " ms";
      EXPECT_EQ(whole.answers.palette.has_value(), t.read && delay < kQueryBoundMs)
          << t.name << " after " << delay << " ms";
      for (std::size_t cut = 1; cut < answer.size(); ++cut) {
        for (const std::uint32_t gap : gaps) {
          const StartUp split = start_up({{delay, answer.substr(0, cut)},
                                          {delay + gap, answer.substr(cut)},
                                          {delay + gap + 5000, "j"}});
          ASSERT_EQ(split.keys.size(), 1U)
              << t.name << " after " << delay << " ms, cut at " << cut << ", gap " << gap;
          EXPECT_EQ(split.keys[0].character, 'j');
        }
      }
    }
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
