#include "windows/lesson_screen.h"

#include "terminal/palette.h"

namespace windows {

LessonScreen::LessonScreen(FoundConsole& console)
    : console_(console),
      buffer_(CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr)),
      writer_(buffer_) {
  if (!usable()) return;
  fit_window();
  use_pc_palette();
  console_.show(buffer_);
}

LessonScreen::~LessonScreen() {
  console_.restore();
  if (usable()) CloseHandle(buffer_);
}

void LessonScreen::show(const console::CellGrid& grid) {
  const auto guard = console_.lock();
  if (console_.restored()) return;
  writer_.show(grid);
}

// The buffer and its window at 80 x 25: the window first shrinks to a cell,
// since neither may ever be larger than the other.
void LessonScreen::fit_window() {
  SMALL_RECT cell{0, 0, 0, 0};
  SetConsoleWindowInfo(buffer_, TRUE, &cell);
  SetConsoleScreenBufferSize(buffer_, COORD{console::kScreenWidth, console::kScreenHeight});
  SMALL_RECT whole{0, 0, console::kScreenWidth - 1, console::kScreenHeight - 1};
  SetConsoleWindowInfo(buffer_, TRUE, &whole);
}

// Colour 6 is brown and the light colours are the PC's, whatever scheme the
// console was set to.
void LessonScreen::use_pc_palette() {
  CONSOLE_SCREEN_BUFFER_INFOEX info{};
  info.cbSize = sizeof info;
  if (GetConsoleScreenBufferInfoEx(buffer_, &info) == FALSE) return;
  for (std::size_t i = 0; i < terminal::kPcPalette.size(); ++i) {
    const terminal::Rgb colour = terminal::kPcPalette[i];
    info.ColorTable[i] = RGB(colour.red, colour.green, colour.blue);
  }
  console_.colours_changed();
  SetConsoleScreenBufferInfoEx(buffer_, &info);
  // Windows takes the window's corners as one cell smaller than it reported.
  fit_window();
}

}  // namespace windows
