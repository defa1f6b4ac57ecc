#include "windows/escape_writer.h"

#include <string>

#include "console/exit_status.h"
#include "console/platform.h"
#include "escape/size_notice.h"

namespace windows {

void EscapeWriter::show_size_notice(int columns, int rows) {
  renderer_.invalidate();
  write(escape::size_notice(columns, rows, charset_));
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
    // A console that takes no more text is gone: the run ends, as on a
    // terminal that went away.
    if (WriteConsoleW(buffer_, next, left, &written, nullptr) == FALSE || written == 0) {
      throw console::RunEnded{console::kExitFailure};
    }
    next += written;
    left -= written;
  }
}

}  // namespace windows
