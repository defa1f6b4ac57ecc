#pragma once

#include <array>
#include <cstdint>

namespace console {

inline constexpr int kScreenWidth = 80;
inline constexpr int kScreenHeight = 25;

struct Cell {
  std::uint8_t character = ' ';  // code page 850
  std::uint8_t attribute = 0x07;

  friend bool operator==(const Cell&, const Cell&) = default;
};

// The screen model: 80 x 25 cells and the console's own cursor, all 1-based
// absolute coordinates. The platform only shows it.
class CellGrid {
 public:
  CellGrid();

  [[nodiscard]] int width() const { return kScreenWidth; }
  [[nodiscard]] int height() const { return kScreenHeight; }

  // Beyond the screen: reads see a blank, writes are dropped.
  [[nodiscard]] const Cell& at(int x, int y) const;
  void put(int x, int y, Cell cell);

  // Fills `count` cells of row y from column x (clipped to the row).
  void fill_run(int x, int y, int count, Cell cell);

  // Moves the rectangle (x1,y1)-(x2,y2) by dy rows (negative: up) and fills
  // the cells it leaves with `fill`. Moved cells may land outside the
  // rectangle; what falls off the screen is lost. An empty rectangle does nothing.
  void move_rect(int x1, int y1, int x2, int y2, int dy, Cell fill);

  [[nodiscard]] int cursor_x() const { return cursor_x_; }
  [[nodiscard]] int cursor_y() const { return cursor_y_; }
  void set_cursor(int x, int y);

  friend bool operator==(const CellGrid&, const CellGrid&) = default;

 private:
  std::array<Cell, std::size_t{kScreenWidth} * kScreenHeight> cells_;
  int cursor_x_ = 1;
  int cursor_y_ = 1;
};

}  // namespace console
