#include "windows/login_name.h"

#include <string>

#include "windows/text_output.h"
#include "windows/win32.h"

namespace windows {

std::string login_name() {
  DWORD size = 0;
  GetUserNameW(nullptr, &size);  // asks for the size, its terminating zero included
  if (size == 0) return {};
  std::wstring name(size, L'\0');
  if (GetUserNameW(name.data(), &size) == FALSE || size == 0) return {};
  name.resize(size - 1);
  return utf8_from_wide(name);
}

}  // namespace windows
