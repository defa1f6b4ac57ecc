#pragma once

#include <cstdint>
#include <span>

#include "console/cell_grid.h"
#include "console/platform.h"

namespace console {

// The active window, the text attribute, the cursor and the block writer.
// Every public operation ends by handing the grid over to the platform,
// which paints it when the program next waits.
class Screen {
 public:
  // Start-up: the whole screen becomes the active window and TEXTATTR the
  // platform's current attribute. Nothing is drawn.
  explicit Screen(Platform& platform);

  void WINDOW(std::uint8_t x1, std::uint8_t y1, std::uint8_t x2, std::uint8_t y2);
  void GOTOXY(std::uint8_t x, std::uint8_t y);
  [[nodiscard]] std::uint8_t WHEREX() const;
  [[nodiscard]] std::uint8_t WHEREY() const;
  void CLRSCR();
  void TEXTCOLOR(std::uint8_t colour);
  void TEXTBACKGROUND(std::uint8_t colour);
  void DELAY(std::uint16_t ms);
  void SOUND(std::uint16_t hz);
  void NOSOUND();

  // Block writer: places the bytes at the console cursor (7, 8, 10 and 13
  // as controls), leaves the cursor after them and hands the grid over.
  void write_block(std::span<const std::uint8_t> bytes);

  // Working-cursor primitives for the line editor's echo.
  void load_cursor();                 // CURRX, CURRY := console cursor
  void store_cursor();                // console cursor := CURRX, CURRY, then hand over
  void WRITECHAR(std::uint8_t byte);  // at CURRX, CURRY; wraps and scrolls
  void present();                     // hands the grid over to the platform

  [[nodiscard]] const CellGrid& grid() const { return grid_; }

  std::uint32_t WINDMINX = 1;
  std::uint32_t WINDMINY = 1;
  std::uint32_t WINDMAXX = kScreenWidth;
  std::uint32_t WINDMAXY = kScreenHeight;
  std::uint8_t TEXTATTR = 0x07;
  std::uint32_t CURRX = 1;
  std::uint32_t CURRY = 1;

 private:
  // The 32-bit forms behind the public operations, which take bytes.
  void WINDOW32(std::uint32_t x1, std::uint32_t y1, std::uint32_t x2, std::uint32_t y2);
  void GOTOXY32(std::uint32_t x, std::uint32_t y);
  [[nodiscard]] std::uint32_t WHEREX32() const;
  [[nodiscard]] std::uint32_t WHEREY32() const;
  [[nodiscard]] std::uint32_t GETSCREENWIDTH() const;
  [[nodiscard]] std::uint32_t GETSCREENHEIGHT() const;

  void WRITESTR(std::span<const std::uint8_t> run);
  void REMOVELINE();                                   // scrolls the active window up by one line
  void move_cursor(std::uint32_t x, std::uint32_t y);  // absolute; then hand over

  Platform& platform_;
  CellGrid grid_;
};

}  // namespace console
