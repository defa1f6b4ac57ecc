/*
 * Checks TextWriter's formatting and when it hands its buffer to the TEXTREC's callbacks. The
 * fixture installs inout, called when the buffer fills, and flush, called when a write statement
 * ends. Both record the reason and the bytes up to position, then reset position so the writer
 * goes on from the buffer's start. The tests compare these records to check field widths, the
 * 256-byte buffer size, and that padding longer than the buffer is split without losing bytes.
 */
#include "console/text_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/real_values.h"

namespace console {
namespace {

// Standard output whose block writer records what it was handed and why.
class RecordingOutput : public ::testing::Test {
 protected:
  RecordingOutput() {
    output.inout = [this](TEXTREC& f) { take("full", f); };
    output.flush = [this](TEXTREC& f) { take("end", f); };
  }

  void take(const std::string& why, TEXTREC& f) {
    handed.push_back(why + ":" + std::string(f.buffer.begin(), f.buffer.begin() + f.position));
    // Resetting position marks the buffer empty, so each record holds only bytes not handed over
    // before.
    f.position = 0;
  }

  TEXTREC output;
  TextWriter out{output};
  std::vector<std::string> handed;
};

struct ItemCase {
  const char* name;
  // A captureless lambda, converted to a plain function pointer.
  void (*write)(TextWriter&);
  std::string bytes;
};

TEST_F(RecordingOutput, WritesEachItemWithItsWidth) {
  const ItemCase cases[] = {
      {"string", [](TextWriter& w) { w.write_string("abc"); }, "abc"},
      {"string, width 5", [](TextWriter& w) { w.write_string("abc", 5); }, "  abc"},
      {"string longer than width", [](TextWriter& w) { w.write_string("abcdef", 3); }, "abcdef"},
      {"character, width 3", [](TextWriter& w) { w.write_char('x', 3); }, "  x"},
      {"integer 5, width 2", [](TextWriter& w) { w.write_integer(5, 2); }, " 5"},
      {"integer 0, width 2", [](TextWriter& w) { w.write_integer(0, 2); }, " 0"},
      {"integer 123, width 2", [](TextWriter& w) { w.write_integer(123, 2); }, "123"},
      {"integer -5, width 2", [](TextWriter& w) { w.write_integer(-5, 2); }, "-5"},
      {"real 225, 2 decimals", [](TextWriter& w) { w.write_real(225, 2, 2); }, "225.00"},
      {"real 1/3, 11, 8", [](TextWriter& w) { w.write_real(test_support::real(1.0L) / 3, 11, 8); },
       " 0.33333333"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    handed.clear();
    c.write(out);
    out.write_end();
    // write_end hands the item over as a single end chunk.
    EXPECT_EQ(handed, std::vector<std::string>{"end:" + c.bytes});
  }
}

TEST_F(RecordingOutput, HandsOverEachStatementWhenItEnds) {
  // Padded{7,3} gives "  7" and Fixed{2.5,0,1} gives "2.5"; the uint8_t 65 is written as the
  // number 65, not as a letter.
  out.write("G = ", Padded{7, 3}, ' ', Fixed{test_support::real(2.5L), 0, 1}, std::uint8_t{65});
  out.write("a", 1);
  out.writeln("b");
  out.writeln();
  EXPECT_EQ(handed,
            (std::vector<std::string>{"end:G =   7 2.565", "end:a1", "end:b\r\n", "end:\r\n"}));
  EXPECT_EQ(output.position, 0);
}

TEST_F(RecordingOutput, HandsOverTheBufferEachTimeItFills) {
  std::string text;
  for (int i = 0; i < 600; ++i) text += static_cast<char>('a' + i % 26);
  out.writeln(text);
  // 600 bytes plus CR LF come out as two full 256-byte buffers, then 90 bytes at the end.
  ASSERT_EQ(handed.size(), 3U);
  EXPECT_EQ(handed[0], "full:" + text.substr(0, 256));
  EXPECT_EQ(handed[1], "full:" + text.substr(256, 256));
  EXPECT_EQ(handed[2], "end:" + text.substr(512) + "\r\n");
}

TEST_F(RecordingOutput, PadsBeyondTheBufferWithoutLosingBytes) {
  out.write_integer(42, 1000);
  out.write_end();
  std::string all;
  for (const auto& h : handed) all += h.substr(h.find(':') + 1);
  // Width 1000 pads 42 with 998 spaces, spread over several handovers.
  EXPECT_EQ(all, std::string(998, ' ') + "42");
}

}  // namespace
}  // namespace console
