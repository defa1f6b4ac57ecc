#include "windows/found_console.h"

#include <algorithm>

namespace windows {
namespace {

// A console's title holds at most 64 KiB.
constexpr std::size_t kLongestTitle = 32'767;

}  // namespace

FoundConsole::FoundConsole(HANDLE input, HANDLE output) : input_(input), output_(output) {
  has_input_mode_ = GetConsoleMode(input_, &input_mode_) != FALSE;
  has_output_mode_ = GetConsoleMode(output_, &output_mode_) != FALSE;
  input_code_page_ = GetConsoleCP();
  output_code_page_ = GetConsoleOutputCP();
  info_.cbSize = sizeof info_;
  // wine's console on a Unix terminal reports a buffer of no size: nothing usable.
  has_info_ = GetConsoleScreenBufferInfoEx(output_, &info_) != FALSE && info_.dwSize.X > 0 &&
              info_.dwSize.Y > 0;
  has_cursor_ = GetConsoleCursorInfo(output_, &cursor_) != FALSE;
  // An empty title reads as 0 characters without an error.
  title_.resize(kLongestTitle + 1);
  SetLastError(ERROR_SUCCESS);
  const DWORD length = GetConsoleTitleW(title_.data(), static_cast<DWORD>(title_.size()));
  has_title_ = length > 0 || GetLastError() == ERROR_SUCCESS;
  title_.resize(std::min<std::size_t>(length, kLongestTitle));
}

FoundConsole::~FoundConsole() {
  restore();
}

std::uint8_t FoundConsole::attribute() const {
  return has_info_ ? static_cast<std::uint8_t>(info_.wAttributes & 0xFF) : std::uint8_t{0x07};
}

void FoundConsole::show(HANDLE buffer) {
  const std::lock_guard guard(mutex_);
  if (restored_) return;
  switched_ = SetConsoleActiveScreenBuffer(buffer) != FALSE;
}

void FoundConsole::set_title(const wchar_t* title) {
  const std::lock_guard guard(mutex_);
  // A title that could not be read could not be put back either.
  if (restored_ || !has_title_) return;
  title_changed_ = SetConsoleTitleW(title) != FALSE;
}

void FoundConsole::restore() {
  const std::lock_guard guard(mutex_);
  if (restored_) return;
  restored_ = true;
  if (switched_) SetConsoleActiveScreenBuffer(output_);
  if (colours_changed_ && has_info_) {
    CONSOLE_SCREEN_BUFFER_INFOEX info = info_;
    SetConsoleScreenBufferInfoEx(output_, &info);
    // Windows takes the window's corners as one cell smaller than it
    // reported them; the window goes back where it was.
    SMALL_RECT window = info_.srWindow;
    SetConsoleWindowInfo(output_, TRUE, &window);
  }
  if (has_info_) SetConsoleTextAttribute(output_, info_.wAttributes);
  if (has_cursor_) SetConsoleCursorInfo(output_, &cursor_);
  if (title_changed_) SetConsoleTitleW(title_.c_str());
  if (has_output_mode_) SetConsoleMode(output_, output_mode_);
  if (has_input_mode_) SetConsoleMode(input_, input_mode_);
  if (input_code_page_ != 0) SetConsoleCP(input_code_page_);
  if (output_code_page_ != 0) SetConsoleOutputCP(output_code_page_);
}

}  // namespace windows
