// Random key sequences against a plain model of the editing keys.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "console/line_editor.h"
#include "support/test_platform.h"

namespace console {
namespace {

using test_support::plain_key;
using test_support::special_key;
using test_support::TestPlatform;
using test_support::text_at;

struct Key {
  bool special;
  std::uint8_t code;
};

// The line as a list of bytes and a position in it: what the keys mean,
// without any echo.
class LineModel {
 public:
  void apply(Key key) {
    if (key.special) {
      special(key.code);
    } else {
      plain(key.code);
    }
  }
  [[nodiscard]] const std::string& line() const { return line_; }
  [[nodiscard]] std::size_t position() const { return position_; }

 private:
  void plain(std::uint8_t byte) {
    if (byte == 8 || byte == 19) {
      if (position_ > 0 && position_ == line_.size()) line_.erase(--position_);
    } else if (byte == 27 || byte == 25) {
      line_.clear();
      position_ = 0;
    } else if (byte != 26) {
      type(byte);
    }
  }

  void special(std::uint8_t code) {
    if (code == 53) type('/');
    if (code == 71) position_ = 0;
    if (code == 75 && position_ > 0) --position_;
    if (code == 77 && position_ < line_.size()) ++position_;
    if (code == 79) position_ = line_.size();
  }

  void type(std::uint8_t byte) {
    if (position_ >= 254) return;
    if (position_ == line_.size()) line_ += ' ';
    line_[position_++] = static_cast<char>(byte);
  }

  std::string line_;
  std::size_t position_ = 0;
};

class RandomKeys {
 public:
  explicit RandomKeys(std::uint32_t seed) : rng_(seed) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  // Letters mostly, then the editing keys, keys without an action and any
  // byte a key can deliver (Enter, which would end the line early, aside).
  Key any() {
    static constexpr std::uint8_t kSpecials[] = {53, 71, 75, 77, 79, 72, 80, 82, 83, 59, 133};
    static constexpr std::uint8_t kEditing[] = {8, 19, 27, 25, 26};
    const int pick = below(100);
    if (pick < 50) return letter();
    if (pick < 78) return {true, kSpecials[below(std::size(kSpecials))]};
    if (pick < 85) return {false, kEditing[below(std::size(kEditing))]};
    const auto byte = static_cast<std::uint8_t>(1 + below(255));
    return {false, byte == 13 ? std::uint8_t{'x'} : byte};
  }

  // Keys whose echo stays on one row: no control bytes.
  Key printable() {
    static constexpr std::uint8_t kSpecials[] = {53, 71, 75, 77, 79, 72, 83};
    static constexpr std::uint8_t kEditing[] = {8, 19, 27, 25, 26};
    const int pick = below(100);
    if (pick < 60) return letter();
    if (pick < 90) return {true, kSpecials[below(std::size(kSpecials))]};
    return {false, kEditing[below(std::size(kEditing))]};
  }

  Key letter() {
    const int pick = below(30);
    // a to z, and some code page 850 letters above 127
    return {false, static_cast<std::uint8_t>(pick < 26 ? 'a' + pick : 0x81 + pick - 26)};
  }

 private:
  std::mt19937 rng_;
};

struct Rig {
  TestPlatform platform;
  Screen screen{platform};
  Keyboard keyboard{platform};
  LineEditor editor{screen, keyboard};
  TEXTREC input;

  Rig() { platform.keep_frames(false); }

  void press(Key key, std::uint32_t at_ms = 0) {
    platform.press(key.special ? special_key(key.code) : plain_key(key.code), at_ms);
  }
  std::string edit() {
    editor.edit(input);
    return {input.buffer.begin(), input.buffer.begin() + input.end};
  }
};

bool outside(const Screen& s, int x, int y) {
  return x < static_cast<int>(s.WINDMINX) || x > static_cast<int>(s.WINDMAXX) ||
         y < static_cast<int>(s.WINDMINY) || y > static_cast<int>(s.WINDMAXY);
}

// Any window, any keys: the line is what the model says, and nothing is
// written outside the active window.
TEST(LineEditorModel, DeliversTheLineTheKeysDescribe) {
  RandomKeys random(20261217);
  for (int run = 0; run < 2000; ++run) {
    Rig rig;
    const int x1 = 1 + random.below(80);
    const int y1 = 1 + random.below(25);
    const int x2 = x1 + random.below(std::min(12, 81 - x1));
    const int y2 = y1 + random.below(std::min(4, 26 - y1));
    rig.screen.WINDOW(static_cast<std::uint8_t>(x1), static_cast<std::uint8_t>(y1),
                      static_cast<std::uint8_t>(x2), static_cast<std::uint8_t>(y2));
    const CellGrid before = rig.screen.grid();

    LineModel model;
    // One run in ten starts with a paste that reaches the 254-byte limit.
    const int pasted = random.below(10) == 0 ? 240 + random.below(40) : 0;
    for (int i = 0; i < pasted; ++i) {
      const Key key = random.letter();
      model.apply(key);
      rig.press(key);
    }
    for (int i = random.below(60); i > 0; --i) {
      const Key key = random.any();
      model.apply(key);
      rig.press(key);
    }
    rig.press({false, 13});
    ASSERT_EQ(rig.edit(), model.line() + "\r\n") << "run " << run;

    const CellGrid& after = rig.screen.grid();
    for (int y = 1; y <= kScreenHeight; ++y) {
      for (int x = 1; x <= kScreenWidth; ++x) {
        if (outside(rig.screen, x, y)) {
          ASSERT_EQ(after.at(x, y), before.at(x, y)) << "run " << run;
        }
      }
    }
    ASSERT_FALSE(outside(rig.screen, after.cursor_x(), after.cursor_y())) << "run " << run;
  }
}

// In a row wide enough for the line, the echo shows exactly the line and
// the cursor sits at the edit position while the editor waits.
TEST(LineEditorModel, EchoShowsTheLineAndTheEditPosition) {
  RandomKeys random(7);
  for (int run = 0; run < 1000; ++run) {
    Rig rig;
    LineModel model;
    const int count = random.below(70);
    for (int i = 0; i < count; ++i) {
      const Key key = random.printable();
      model.apply(key);
      rig.press(key);
    }
    rig.press({false, 13}, 1);  // later, so that the editor waits for it
    ASSERT_EQ(rig.edit(), model.line() + "\r\n") << "run " << run;

    const CellGrid& waiting = rig.platform.waits().back().grid;
    ASSERT_EQ(waiting.cursor_x(), 1 + static_cast<int>(model.position())) << "run " << run;
    ASSERT_EQ(waiting.cursor_y(), 1) << "run " << run;
    std::string shown;
    for (int x = 1; x <= kScreenWidth; ++x) shown += static_cast<char>(waiting.at(x, 1).character);
    ASSERT_EQ(shown, model.line() + std::string(80 - model.line().size(), ' ')) << "run " << run;
  }
}

}  // namespace
}  // namespace console
