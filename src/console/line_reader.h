#pragma once

#include <cstddef>
#include <string>

#include "console/text_file.h"

namespace console {

// Takes lines from standard input: at most `capacity` bytes of a line, the
// rest dropped; a line split by a typed LF serves two reads.
class LineReader {
 public:
  explicit LineReader(TEXTREC& input) : input_(input) {}

  std::string read_line(std::size_t capacity);
  void read_line();  // waits for Enter and drops the line

 private:
  void fill_if_empty();
  void finish_line();

  TEXTREC& input_;
};

}  // namespace console
