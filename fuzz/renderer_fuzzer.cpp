// The renderer under random changes of the screen model: after every frame
// an emulated terminal fed with all the bytes so far shows every cell's
// character and colours and has its cursor where the model has it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "console/cell_grid.h"
#include "escape/renderer.h"
#include "fuzz_check.h"
#include "harness/model_comparison.h"
#include "harness/virtual_terminal.h"
#include "terminal/charset.h"

namespace {

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  [[nodiscard]] bool done() const { return pos_ >= size_; }
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  int column() { return 1 + byte() % console::kScreenWidth; }
  int row() { return 1 + byte() % console::kScreenHeight; }
  console::Cell cell() { return {byte(), byte()}; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

class Check {
 public:
  explicit Check(const escape::TerminalCapabilities& capabilities)
      : mode_(capabilities.colours),
        renderer_(capabilities, charset_),
        shown_(console::kScreenWidth, console::kScreenHeight) {}

  void frame(const console::CellGrid& grid, bool invalidate) {
    if (invalidate) renderer_.invalidate();
    shown_.feed(renderer_.frame(grid));
    const std::string difference = terminal_test::first_difference(shown_, grid, mode_);
    fuzz_check(difference.empty(), difference);
  }

 private:
  const escape::OutputCharset charset_;  // UTF-8
  escape::ColourMode mode_;
  escape::Renderer renderer_;
  terminal_test::VirtualTerminal shown_;
};

void change(console::CellGrid& grid, Input& in, int what) {
  switch (what) {
    case 0: {
      const int x = in.column();
      const int y = in.row();
      const int count = in.byte() % (console::kScreenWidth + 1);
      grid.fill_run(x, y, count, in.cell());
      break;
    }
    case 1: {
      const int x = in.column();
      const int y = in.row();
      grid.put(x, y, in.cell());
      break;
    }
    case 2: {
      const int x = in.column();
      grid.set_cursor(x, in.row());
      break;
    }
    default: {
      const int x1 = in.column();
      const int y1 = in.row();
      const int x2 = in.column();
      const int y2 = in.row();
      const int dy = static_cast<std::int8_t>(in.byte()) % console::kScreenHeight;
      grid.move_rect(x1, y1, x2, y2, dy, in.cell());
      break;
    }
  }
}

}  // namespace

// The first byte tells the terminal: the colour mode (bits 1 and 2),
// erasing characters in any colour (bit 3) and column and row moves (bit 4);
// the emulated terminal erases in colour. Each step: a
// byte whose low two bits say what changes (a run, a cell, the cursor, a
// moved rectangle) and whose bit 2 asks for a frame after it, bit 3 for a
// frame on a terminal whose contents are unknown.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  console::CellGrid grid;
  const std::uint8_t kind = in.byte();
  escape::TerminalCapabilities capabilities;
  capabilities.colours = static_cast<escape::ColourMode>((kind >> 1) & 3);
  capabilities.erase_characters = (kind & 8) != 0;
  capabilities.erase_in_colour = capabilities.erase_characters;
  capabilities.column_row_moves = (kind & 16) != 0;
  Check check(capabilities);
  check.frame(grid, false);
  while (!in.done()) {
    const std::uint8_t step = in.byte();
    change(grid, in, step & 3);
    if ((step & 4) != 0) check.frame(grid, (step & 8) != 0);
  }
  check.frame(grid, false);
  return 0;
}
