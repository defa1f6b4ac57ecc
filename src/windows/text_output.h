#pragma once

#include <cstdio>
#include <string_view>

namespace windows {

// Writes UTF-8 text to a standard stream: as characters where the stream is
// the console (whose code page may be any), as the UTF-8 bytes to a file or
// pipe. False when it did not all arrive.
bool write_text(std::FILE* stream, std::string_view utf8);

}  // namespace windows
