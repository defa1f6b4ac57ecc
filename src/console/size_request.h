#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace console {

// Whether a window of this size shows the whole 80 x 25 screen.
bool fits_screen(int columns, int rows);

// Breaks text into lines of at most `width` characters, between words where
// a word fits.
std::vector<std::string> wrap_words(std::string_view text, int width);

// The request, in German, for a window of at least 80 x 25, naming the size
// it has: code page 850 lines that fit its width. Every platform shows the
// same words, in its own way.
std::vector<std::string> size_request(int columns, int rows);

}  // namespace console
