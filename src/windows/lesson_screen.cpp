#include "windows/lesson_screen.h"

#include <iterator>

#include "console/colours.h"
#include "console/size_request.h"

namespace windows {
namespace {

constexpr DWORD kEscapeMode =
    ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;

// Whether the buffer really takes escape sequences: wine's console accepts
// the mode but keeps the sequence's bytes as characters. The probe resets
// the colours, which changes nothing on a console that takes it.
bool takes_escape_sequences(HANDLE buffer) {
  if (SetConsoleMode(buffer, kEscapeMode) == FALSE) return false;
  constexpr wchar_t kProbe[] = L"\x1b[0m";
  DWORD written = 0;
  SetConsoleCursorPosition(buffer, COORD{0, 0});
  WriteConsoleW(buffer, kProbe, static_cast<DWORD>(std::size(kProbe) - 1), &written, nullptr);
  wchar_t first = 0;
  DWORD read = 0;
  ReadConsoleOutputCharacterW(buffer, &first, 1, COORD{0, 0}, &read);
  if (read == 1 && first != L'\x1b') return true;
  SetConsoleMode(buffer, ENABLE_PROCESSED_OUTPUT);
  FillConsoleOutputCharacterW(buffer, L' ', static_cast<DWORD>(std::size(kProbe)), COORD{0, 0},
                              &written);
  SetConsoleCursorPosition(buffer, COORD{0, 0});
  return false;
}

}  // namespace

LessonScreen::LessonScreen(FoundConsole& console, Drawing drawing)
    : console_(console),
      buffer_(CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        CONSOLE_TEXTMODE_BUFFER, nullptr)) {
  if (!usable()) return;
  fit_window();
  if (drawing == Drawing::kEscapesWhereTaken && takes_escape_sequences(buffer_)) {
    escapes_.emplace(buffer_);
  } else {
    cells_.emplace(buffer_);
    use_pc_palette();
  }
  console_.show(buffer_);
  resized(nullptr);
}

LessonScreen::~LessonScreen() {
  console_.restore();
  if (usable()) CloseHandle(buffer_);
}

void LessonScreen::show(const console::CellGrid& grid) {
  const auto guard = console_.lock();
  if (console_.restored() || !fits_) return;
  if (cells_) cells_->show(grid);
  if (escapes_) escapes_->show(grid);
}

bool LessonScreen::resized(const console::CellGrid* latest) {
  const auto guard = console_.lock();
  if (console_.restored()) return false;
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (GetConsoleScreenBufferInfo(buffer_, &info) == FALSE) return false;
  const int columns = info.srWindow.Right - info.srWindow.Left + 1;
  const int rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  fits_ = console::fits_screen(columns, rows);
  if (!fits_) {
    if (escapes_) escapes_->show_size_notice(columns, rows);
    if (cells_) cells_->show_notice(console::size_request(columns, rows), info.srWindow);
    return false;
  }
  if (escapes_) {
    escapes_->invalidate();
    if (latest != nullptr) escapes_->show(*latest);
  }
  if (cells_) {
    // A console that reflows its buffer with the window leaves it changed.
    if (info.dwSize.X != console::kScreenWidth || info.dwSize.Y != console::kScreenHeight ||
        info.srWindow.Left != 0 || info.srWindow.Top != 0) {
      fit_window();
    }
    cells_->invalidate();
    if (latest != nullptr) cells_->show(*latest);
  }
  return latest != nullptr;
}

// The buffer and its window at 80 x 25: the window first shrinks to a cell,
// since neither may ever be larger than the other. Windows Terminal keeps
// its own size, which resized() then finds.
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
  for (std::size_t i = 0; i < console::kPcPalette.size(); ++i) {
    const console::Rgb colour = console::kPcPalette[i];
    info.ColorTable[i] = RGB(colour.red, colour.green, colour.blue);
  }
  console_.colours_changed();
  SetConsoleScreenBufferInfoEx(buffer_, &info);
  // Windows takes the window's corners as one cell smaller than it reported.
  fit_window();
}

}  // namespace windows
