#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "escape/output_charset.h"

namespace escape {

// Whether a terminal of this size shows the whole 80 x 25 screen.
bool fits_screen(int columns, int rows);

// Breaks text into lines of at most `width` characters, between words where
// a word fits.
std::vector<std::string> wrap_words(std::string_view text, int width);

// The bytes that clear a too small terminal and ask, in German, for one of at
// least 80 x 25.
std::string size_notice(int columns, int rows, const OutputCharset& charset);

}  // namespace escape
