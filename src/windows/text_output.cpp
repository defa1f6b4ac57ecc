/*
 * Converts text between UTF-8 and the UTF-16 that the Windows API takes, and writes UTF-8 text to
 * a C stream. write_text flushes the stream's buffer first. It then asks whether the handle
 * underneath is a console: if so it writes UTF-16 characters with WriteConsoleW, so the console's
 * code page does not matter; otherwise it converts to redirected_code_page() and writes the bytes
 * through the C runtime. Each conversion calls the API twice: once with no buffer to learn the
 * length, then again to fill a buffer of that size.
 */
#include "windows/text_output.h"

#include <io.h>

#include "windows/win32.h"

namespace windows {
namespace {

// A short write counts as failure: both the byte count and the flush must succeed, so a full disk
// or a closed pipe gives false.
bool write_bytes(std::FILE* stream, const std::string& bytes) {
  return std::fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

std::wstring wide_from_utf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  // This call has no output buffer, so it only measures and returns the UTF-16 length; 0 means the
  // conversion failed, and the caller then returns empty text.
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), length);
  return text;
}

unsigned redirected_code_page() {
  const UINT console = GetConsoleOutputCP();
  // GetConsoleOutputCP gives 0 when the process has no console, and the OEM code page stands in.
  return console != 0 ? console : GetOEMCP();
}

std::string in_code_page(std::string_view utf8, unsigned code_page) {
  // UTF-8 output needs no conversion.
  if (code_page == CP_UTF8) return std::string(utf8);
  const std::wstring text = wide_from_utf8(utf8);
  const int size = static_cast<int>(text.size());
  const int length =
      WideCharToMultiByte(code_page, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  // A code page the system does not know: UTF-8 is the best guess left.
  if (length <= 0) return std::string(utf8);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(code_page, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

bool write_text(std::FILE* stream, std::string_view utf8) {
  if (utf8.empty()) return true;
  // Bytes still held in the C runtime's buffer must reach the handle before the direct console
  // write, or the two would appear out of order.
  if (std::fflush(stream) != 0) return false;
  // The C runtime hands its handle out as an integer; HANDLE is what it holds.
  const auto handle = reinterpret_cast<HANDLE>(  // NOLINT(performance-no-int-to-ptr)
      _get_osfhandle(_fileno(stream)));
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console handle; a file or a pipe fails it and gets bytes in
  // a code page instead.
  if (handle == INVALID_HANDLE_VALUE || GetConsoleMode(handle, &mode) == FALSE) {
    return write_bytes(stream, in_code_page(utf8, redirected_code_page()));
  }
  const std::wstring text = wide_from_utf8(utf8);
  DWORD written = 0;
  // written counts UTF-16 units; anything short of the whole text counts as failure.
  return WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
             FALSE &&
         written == text.size();
}

std::string utf8_from_wide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int wide_length = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_length, utf8.data(), length, nullptr, nullptr);
  return utf8;
}

}  // namespace windows
