/*
 * Reads the command line and environment variables through the UTF-16 API and returns them as
 * UTF-8. Any failure gives an empty result rather than an error.
 */
#include "windows/utf8_command_line.h"

#include <span>

#include "windows/text_output.h"
#include "windows/win32.h"

// After windows.h, whose types it uses.
#include <shellapi.h>

namespace windows {

std::vector<std::string> utf8_arguments() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  if (words == nullptr) return {};
  std::vector<std::string> arguments;
  // subspan(1) skips the first word, the program's name.
  for (const wchar_t* word : std::span(words, static_cast<std::size_t>(count)).subspan(1)) {
    arguments.push_back(utf8_from_wide(word));
  }
  // The word array comes back in one block that LocalFree releases, and only after every word has
  // been copied.
  LocalFree(static_cast<HLOCAL>(words));
  return arguments;
}

std::string utf8_variable(std::string_view name) {
  const std::wstring wide_name = wide_from_utf8(name);
  const DWORD size = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), size);
  // On success the length excludes the terminator and is below size; a length of size or more
  // means the value grew between the two calls.
  if (length == 0 || length >= size) return {};
  value.resize(length);
  return utf8_from_wide(value);
}

}  // namespace windows
