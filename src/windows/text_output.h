#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace windows {

// Writes UTF-8 text to a standard stream: as characters where the stream is
// the console (whose code page may be any), as the UTF-8 bytes to a file or
// pipe. False when it did not all arrive.
bool write_text(std::FILE* stream, std::string_view utf8);

// Text from the C runtime's command line or environment, which come in the
// system's ANSI code page, as UTF-8.
std::string utf8_from_system(std::string_view ansi);

}  // namespace windows
