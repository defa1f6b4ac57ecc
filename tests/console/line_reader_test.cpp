/*
 * Feeds LineReader from a TEXTREC whose inout callback copies the next scripted line plus CR LF
 * into the buffer and counts each call as a wait. read_line(n) returns at most n bytes of the
 * current line and discards the rest of it up to the line end. CR LF counts as one end, while a
 * lone LF or a lone CR each end a line of their own, so one buffer can yield several lines without
 * a new wait.
 */
#include "console/line_reader.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace console {
namespace {

// Standard input whose editor hands out scripted lines, each ended by
// CR LF, and counts how often the reader had to wait for one.
class ScriptedInput {
 public:
  explicit ScriptedInput(std::vector<std::string> lines) : lines_(lines.begin(), lines.end()) {
    // The lambda captures this, so a ScriptedInput must stay where it was built; moving or copying
    // it would leave the callback pointing at the old object.
    input.inout = [this](TEXTREC& f) { edit(f); };
  }

  TEXTREC input;
  LineReader reader{input};
  int waits = 0;

 private:
  void edit(TEXTREC& f) {
    ++waits;
    const std::string line = lines_.front() + "\r\n";
    lines_.pop_front();
    std::copy(line.begin(), line.end(), f.buffer.begin());
    // Position 0 and end equal to the line length tell the reader the whole line is unread.
    f.position = 0;
    f.end = static_cast<std::int32_t>(line.size());
  }

  std::deque<std::string> lines_;
};

struct ReadCase {
  const char* name;
  std::vector<std::string> typed;
  std::vector<std::string> reads;  // each read with capacity 15
  int waits;
};

TEST(LineReader, KeepsWhatTheLinesAllow) {
  const ReadCase cases[] = {
      {"short line", {"Anna"}, {"Anna"}, 1},
      {"Enter alone", {""}, {""}, 1},
      {"blanks and tab stay", {" a b\t"}, {" a b\t"}, 1},
      {"20 characters", {"abcdefghijklmnopqrst", "x"}, {"abcdefghijklmno", "x"}, 2},
      {"exactly 15", {"abcdefghijklmno", "y"}, {"abcdefghijklmno", "y"}, 2},
      {"typed LF splits", {"ab\ncd", "e"}, {"ab", "cd", "e"}, 2},
      {"typed LF at the end", {"ab\n"}, {"ab", ""}, 1},
      {"long part before LF", {"abcdefghijklmnopq\ncd"}, {"abcdefghijklmno", "cd"}, 1},
      {"lone CR ends a line", {"ab\rcd"}, {"ab", "cd"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedInput in(c.typed);
    std::vector<std::string> got;
    // In "typed LF at the end", the buffer "ab\n\r\n" gives "ab" and then an empty line, all from
    // one wait.
    for (std::size_t i = 0; i < c.reads.size(); ++i) got.push_back(in.reader.read_line(15));
    EXPECT_EQ(got, c.reads);
    EXPECT_EQ(in.waits, c.waits);
    // After the expected reads the reader has consumed every byte, line ends included.
    EXPECT_EQ(in.input.position, in.input.end);
  }
}

TEST(LineReader, WithoutDestinationDropsTheWholeLine) {
  ScriptedInput in({"weiter bitte", "Max"});
  // Without a destination the whole line is consumed after one wait, so the next read needs a
  // second one.
  in.reader.read_line();
  EXPECT_EQ(in.waits, 1);
  EXPECT_EQ(in.reader.read_line(15), "Max");
  EXPECT_EQ(in.waits, 2);
}

TEST(LineReader, KeepsEveryByteValueExceptTheLineEnds) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    if (b != 10 && b != 13) all += static_cast<char>(b);
  }
  ScriptedInput in({all.substr(0, 200), all.substr(200)});
  // The 254 bytes left after removing 10 and 13 are split 200 and 54, each returned unchanged.
  EXPECT_EQ(in.reader.read_line(254), all.substr(0, 200));
  EXPECT_EQ(in.reader.read_line(254), all.substr(200));
}

}  // namespace
}  // namespace console
