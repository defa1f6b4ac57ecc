/*
 * Builds the console layer on one platform and wires its two text records: standard input fills
 * through the line editor, standard output empties into the screen's block writer.
 */
#include "console/console.h"

#include <span>

namespace console {

Console::Console(Platform& platform)
    : platform_(platform),
      screen_(platform),
      keyboard_(platform),
      editor_(screen_, keyboard_),
      clock_(platform),
      random_(platform),
      out_(output_),
      in_(input_) {
  input_.inout = [this](TEXTREC& f) { editor_.edit(f); };

  const auto place = [this](TEXTREC& f) {
    screen_.write_block(
        std::span<const std::uint8_t>(f.buffer.data(), static_cast<std::size_t>(f.position)));
    // Resetting position empties the buffer; the same step serves both a full buffer and a flush.
    f.position = 0;
  };
  output_.inout = place;
  output_.flush = place;
}

}  // namespace console
