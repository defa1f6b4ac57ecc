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

  // The ANSI colours (0 to 15) a cell shows, foreground and background; the
  // terminal's defaults count as 7 and 0, a 24-bit colour as -1.
  struct Colours {
    int foreground = -1;
    int background = -1;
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
