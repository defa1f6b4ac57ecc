#include "windows/escape_writer.h"

#include <string>

#include "console/exit_status.h"
#include "console/platform.h"
#include "escape/size_notice.h"
#include "windows/text_output.h"

namespace windows {

void EscapeWriter::show_size_notice(int columns, int rows) {
  renderer_.invalidate();
  write(escape::size_notice(columns, rows, charset_));
}

void EscapeWriter::write(std::string_view utf8) {
  const std::wstring text = wide_from_utf8(utf8);
  if (text.empty()) return;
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
