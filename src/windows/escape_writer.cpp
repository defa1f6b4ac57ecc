#include "windows/escape_writer.h"

#include <string>

#include "terminal/size_notice.h"

namespace windows {

namespace {

// What the Windows console and Windows Terminal take: 24-bit colour, erasing
// characters in the current colours, and moves to a column or a row.
constexpr terminal::TerminalCapabilities kWindowsConsole{terminal::ColourMode::kTrueColour, true,
                                                         true, true};

}  // namespace

EscapeWriter::EscapeWriter(HANDLE buffer) : buffer_(buffer), renderer_(kWindowsConsole, charset_) {}

void EscapeWriter::show(const console::CellGrid& grid) {
  write(renderer_.frame(grid));
}

void EscapeWriter::show_size_notice(int columns, int rows) {
  renderer_.invalidate();
  write(terminal::size_notice(columns, rows, charset_));
}

void EscapeWriter::write(std::string_view utf8) {
  if (utf8.empty()) return;
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) return;
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  const wchar_t* next = text.data();
  DWORD left = static_cast<DWORD>(text.size());
  while (left > 0) {
    DWORD written = 0;
    if (WriteConsoleW(buffer_, next, left, &written, nullptr) == FALSE || written == 0) return;
    next += written;
    left -= written;
  }
}

}  // namespace windows
