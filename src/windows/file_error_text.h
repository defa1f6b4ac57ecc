#pragma once

#include <string>

#include "windows/win32.h"

namespace windows {

// Why a file cannot be opened or written, in German, for a system error code:
// the errors a teacher's path, folder, share or disk can give have words of
// their own; any other is named by its number.
std::string file_error_text(DWORD error);

}  // namespace windows
