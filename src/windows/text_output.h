#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace windows {

// Writes UTF-8 text to a standard stream: as characters where the stream is
// the console (whose code page may be any), in redirected_code_page() to a
// file or pipe. False when it did not all arrive.
bool write_text(std::FILE* stream, std::string_view utf8);

// UTF-8 text as the UTF-16 the Windows API takes.
std::wstring wide_from_utf8(std::string_view utf8);

// UTF-16 from the Windows API as UTF-8.
std::string utf8_from_wide(std::wstring_view wide);

// The code page cmd, more, findstr and type read a pipe or a file in: the
// console's output code page, or the OEM code page where there is no console.
unsigned redirected_code_page();

// UTF-8 text in `code_page`; a character the code page lacks becomes its
// nearest letter or '?'.
std::string in_code_page(std::string_view utf8, unsigned code_page);

}  // namespace windows
