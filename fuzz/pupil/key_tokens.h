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
// character, the right answer to the task on the screen, and a pause of up
// to 255 s before the next keys.
class KeyTokens {
 public:
  KeyTokens(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  [[nodiscard]] bool done() const { return pos_ >= size_; }

  // The next token for the screen the pupil sees: its key events, and how
  // long the pupil thinks before typing them.
  struct Typing {
    std::vector<console::KeyEvent> keys;
    std::uint32_t pause_ms = 0;
  };
  Typing next(const console::CellGrid& screen);

 private:
  std::uint8_t byte();
  std::vector<console::KeyEvent> keys(int token, const console::CellGrid& screen);

  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Whether the first of `keys` that folds to J or N is a plain N: the answer
// that ends the lesson at the evaluation. Special keys make it unknown.
bool ends_lesson_at_evaluation(const std::vector<console::KeyEvent>& keys);

}  // namespace pupil
