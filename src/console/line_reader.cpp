#include "console/line_reader.h"

#include <cstdint>

namespace console {
namespace {

constexpr std::uint8_t kCR = 13;
constexpr std::uint8_t kLF = 10;

}  // namespace

std::string LineReader::read_line(std::size_t capacity) {
  fill_if_empty();
  std::string line;
  while (line.size() < capacity && input_.position < input_.end) {
    const std::uint8_t byte = input_.buffer[static_cast<std::size_t>(input_.position)];
    if (byte == kCR || byte == kLF) break;
    line += static_cast<char>(byte);
    ++input_.position;
  }
  finish_line();
  return line;
}

void LineReader::read_line() {
  fill_if_empty();
  finish_line();
}

// Only an exhausted buffer waits for the keyboard: the rest of a line split
// by a typed LF is read at once.
void LineReader::fill_if_empty() {
  if (input_.position >= input_.end && input_.inout) input_.inout(input_);
}

// Drops the rest of the line up to and including its end: LF, CR, or CR LF.
void LineReader::finish_line() {
  while (input_.position < input_.end) {
    const std::uint8_t byte = input_.buffer[static_cast<std::size_t>(input_.position++)];
    if (byte == kLF) return;
    if (byte == kCR) {
      if (input_.position < input_.end &&
          input_.buffer[static_cast<std::size_t>(input_.position)] == kLF) {
        ++input_.position;
      }
      return;
    }
  }
}

}  // namespace console
