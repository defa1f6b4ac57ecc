#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/size_request.h"
#include "escape/output_charset.h"

namespace escape {

using console::fits_screen;
using console::wrap_words;

// The bytes that clear a too small terminal and ask, in German, for one of at
// least 80 x 25.
std::string size_notice(int columns, int rows, const OutputCharset& charset);

}  // namespace escape
