// The line editor under random keys in a random window: every line it
// delivers is the one its editing rules make of the keys, the echo never
// touches a cell outside the active window, and the cursor stays inside it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/keyboard.h"
#include "console/line_editor.h"
#include "console/scan_codes.h"
#include "console/screen.h"
#include "console/text_file.h"
#include "fuzz_check.h"
#include "oracle/line_model.h"
#include "support/test_platform.h"

namespace {

// Special keys: the editor's own and a few it passes over.
namespace scan = console::scan;
constexpr std::array<std::uint8_t, 16> kScanCodes = {
    scan::kEnter, scan::kKeypadSlash, scan::kHome, scan::kUp,       scan::kPageUp, scan::kLeft,
    scan::kRight, scan::kEnd,         scan::kDown, scan::kPageDown, scan::kInsert, scan::kDelete,
    scan::kF1,    scan::kF1 + 1,      scan::kF11,  scan::kF12};

struct Key {
  bool special = false;
  std::uint8_t code = 0;
};

class Input {
 public:
  Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  [[nodiscard]] bool done() const { return pos_ >= size_; }
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The line editor on its screen and keyboard, as standard input uses it.
struct Rig {
  explicit Rig(test_support::TestPlatform& platform)
      : screen(platform), keyboard(platform), editor(screen, keyboard) {}

  console::Screen screen;
  console::Keyboard keyboard;
  console::LineEditor editor;
  console::TEXTREC input;
};

// A window anywhere on the screen and a cursor anywhere in it.
void open_window(console::Screen& screen, Input& in) {
  const int x1 = 1 + in.byte() % 80;
  const int y1 = 1 + in.byte() % 25;
  const int x2 = x1 + in.byte() % (81 - x1);
  const int y2 = y1 + in.byte() % (26 - y1);
  screen.WINDOW(static_cast<std::uint8_t>(x1), static_cast<std::uint8_t>(y1),
                static_cast<std::uint8_t>(x2), static_cast<std::uint8_t>(y2));
  screen.TEXTATTR = in.byte();
  screen.GOTOXY(static_cast<std::uint8_t>(1 + in.byte() % (x2 - x1 + 1)),
                static_cast<std::uint8_t>(1 + in.byte() % (y2 - y1 + 1)));
}

// Two bytes a key: odd first byte, a plain key of the second (0 as '?');
// even, a special key from the table.
std::vector<Key> keys_of(Input& in) {
  std::vector<Key> keys;
  while (!in.done()) {
    const std::uint8_t kind = in.byte();
    const std::uint8_t value = in.byte();
    if (kind % 2 == 1) {
      keys.push_back({false, value == 0 ? std::uint8_t{'?'} : value});
    } else {
      keys.push_back({true, kScanCodes[value % kScanCodes.size()]});
    }
  }
  return keys;
}

void queue(test_support::TestPlatform& platform, const std::vector<Key>& keys) {
  for (const Key& key : keys) {
    platform.press(key.special ? test_support::special_key(key.code)
                               : test_support::plain_key(key.code));
  }
}

void check_outside_untouched(const console::Screen& screen, const console::CellGrid& before) {
  const console::CellGrid& now = screen.grid();
  for (int y = 1; y <= console::kScreenHeight; ++y) {
    for (int x = 1; x <= console::kScreenWidth; ++x) {
      const auto ux = static_cast<std::uint32_t>(x);
      const auto uy = static_cast<std::uint32_t>(y);
      const bool inside = ux >= screen.WINDMINX && ux <= screen.WINDMAXX && uy >= screen.WINDMINY &&
                          uy <= screen.WINDMAXY;
      if (!inside) fuzz_check(now.at(x, y) == before.at(x, y), "echo outside the active window");
    }
  }
}

void check_cursor(const console::Screen& screen) {
  const auto x = static_cast<std::uint32_t>(screen.grid().cursor_x());
  const auto y = static_cast<std::uint32_t>(screen.grid().cursor_y());
  fuzz_check(
      x >= screen.WINDMINX && x <= screen.WINDMAXX && y >= screen.WINDMINY && y <= screen.WINDMAXY,
      "the cursor outside the active window");
}

std::string delivered(const console::TEXTREC& input) {
  fuzz_check(input.position == 0 && input.end >= 2 && input.end <= console::TEXTREC::kBufferSize,
             "the line's position and end");
  return std::string(input.buffer.begin(), input.buffer.begin() + input.end);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  test_support::TestPlatform platform;
  platform.keep_frames(false);
  Rig rig(platform);
  open_window(rig.screen, in);
  const std::vector<Key> keys = keys_of(in);
  queue(platform, keys);
  const console::CellGrid before = rig.screen.grid();

  oracle::LineModel model;
  std::vector<std::string> expected;
  for (const Key& key : keys) {
    if (auto line = model.key(key.special, key.code)) expected.push_back(*line);
  }
  for (const std::string& line : expected) {
    rig.editor.edit(rig.input);
    fuzz_check(delivered(rig.input) == line, "the delivered line");
    check_outside_untouched(rig.screen, before);
    check_cursor(rig.screen);
  }
  return 0;
}
