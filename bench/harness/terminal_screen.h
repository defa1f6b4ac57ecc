#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

struct VTerm;

namespace bench {

// An emulated 80 x 25 terminal fed with a program's output. Its replies to
// queries (cursor position and the like) go to `reply`.
class TerminalScreen {
 public:
  explicit TerminalScreen(std::function<void(std::string_view)> reply);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  void feed(std::string_view bytes);

  // Row `row` (1-based) as UTF-8, trailing blanks included.
  [[nodiscard]] std::string row_text(int row) const;
  [[nodiscard]] bool contains(std::string_view utf8) const;

  // The colours a cell shows, foreground and background: kDefault for the
  // terminal's own, a palette index (0 to 255), or kRgb plus 0xRRGGBB; and
  // whether it is bold.
  static constexpr int kDefault = -1;
  static constexpr int kRgb = 1 << 24;
  struct Colours {
    int foreground = kDefault;
    int background = kDefault;
    bool bold = false;
    friend bool operator==(const Colours&, const Colours&) = default;
  };
  [[nodiscard]] Colours colours_at(int x, int y) const;

  // The cursor's column and row, 1-based.
  [[nodiscard]] std::pair<int, int> cursor() const;

 private:
  VTerm* vt_;
  std::function<void(std::string_view)> reply_;
};

}  // namespace bench
