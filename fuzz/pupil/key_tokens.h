#pragma once

#include <cstdint>
#include <vector>

#include "console/cell_grid.h"
#include "console/platform.h"

namespace pupil {

// Reads the fuzzer's bytes as what a pupil does at the keyboard: each
// token is a byte (and for some tokens the byte after it) that becomes a
// few key events, chosen so that random input gets through a lesson: digits,
// Enter, j and n, editing keys, special keys, Alt codes, any code page 850
// character, and the right answer to the task on the screen.
class KeyTokens {
 public:
  KeyTokens(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  [[nodiscard]] bool done() const { return pos_ >= size_; }

  // The key events of the next token, for the screen the pupil sees.
  std::vector<console::KeyEvent> next(const console::CellGrid& screen);

 private:
  std::uint8_t byte();

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Whether the first of `keys` that folds to J or N is a plain N: the answer
// that ends the lesson at the evaluation. Special keys make it unknown.
bool ends_lesson_at_evaluation(const std::vector<console::KeyEvent>& keys);

}  // namespace pupil
