#include "console/line_editor.h"

#include <cstddef>
#include <cstdint>

#include "console/scan_codes.h"

namespace console {
namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kCtrlS = 19;
constexpr std::uint8_t kCtrlY = 25;
constexpr std::uint8_t kCtrlZ = 26;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kSlash = '/';

// The buffer less the CR LF that ends every line.
constexpr int kMaxLength = TEXTREC::kBufferSize - 2;

// One line being typed into standard input's buffer: `edit_` is the edit
// position, `length_` the line's length, echo goes through WRITECHAR.
class LineInProgress {
 public:
  LineInProgress(Screen& screen, TEXTREC& input) : screen_(screen), input_(input) {}

  // Typing past the end lengthens the line only when the next key comes.
  void settle() {
    if (edit_ > length_) length_ = edit_;
  }

  // Both return true when the key finished the line.
  bool plain(std::uint8_t key) {
    switch (key) {
      case kEnter:
        return finish();
      case kBackspace:
      case kCtrlS:
        backspace();
        return false;
      case kEscape:
      case kCtrlY:
        clear();
        return false;
      case kCtrlZ:
        return false;
      default:
        type(key);
        return false;
    }
  }

  bool special(std::uint8_t code) {
    switch (code) {
      case scan::kEnter:
        return finish();
      case scan::kKeypadSlash:
        type(kSlash);
        break;
      case scan::kHome:
        while (edit_ > 0) step_left();
        break;
      case scan::kLeft:
        if (edit_ > 0) step_left();
        break;
      case scan::kRight:
        if (edit_ < length_) step_right();
        break;
      case scan::kEnd:
        to_end();
        break;
      default:
        break;
    }
    return false;
  }

  [[nodiscard]] int length() const { return length_; }

 private:
  std::uint8_t& at(int index) { return input_.buffer[static_cast<std::size_t>(index)]; }
  void echo(std::uint8_t byte) { screen_.WRITECHAR(byte); }

  // Overtypes at the edit position: after Left or Home the line keeps its length.
  void type(std::uint8_t byte) {
    if (edit_ >= kMaxLength) return;
    at(edit_++) = byte;
    echo(byte);
  }

  void step_left() {
    --edit_;
    echo(kBackspace);
  }

  void step_right() { echo(at(edit_++)); }

  void to_end() {
    while (edit_ < length_) step_right();
  }

  // Only the last byte can be taken back, and only from the end of the line.
  void backspace() {
    if (edit_ == 0 || edit_ != length_) return;
    echo(kBackspace);
    echo(kBlank);
    echo(kBackspace);
    --edit_;
    --length_;
  }

  void clear() {
    to_end();
    while (length_ > 0) backspace();
  }

  bool finish() {
    echo(kEnter);
    echo(kLineFeed);
    at(length_) = kEnter;
    at(length_ + 1) = kLineFeed;
    length_ += 2;
    return true;
  }

  Screen& screen_;
  TEXTREC& input_;
  int edit_ = 0;
  int length_ = 0;
};

}  // namespace

void LineEditor::edit(TEXTREC& input) {
  screen_.load_cursor();
  LineInProgress line(screen_, input);
  for (bool finished = false; !finished;) {
    line.settle();
    screen_.store_cursor();
    const std::uint8_t key = keyboard_.READKEY();
    finished = key == 0 ? line.special(keyboard_.READKEY()) : line.plain(key);
  }
  screen_.store_cursor();
  input.position = 0;
  input.end = line.length();
}

}  // namespace console
