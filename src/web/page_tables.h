#pragma once

#include <string>

namespace web {

// What the page needs to know of the console, as JSON, written into the
// page when it is built (write_page_tables.cpp): the screen's size, the
// palette ("#rrggbb", colours 0 to 15), the bits of a page key's flags,
// the names of the program's prompts (input_kinds.h), the PC scan code of
// each physical key by its KeyboardEvent.code name ([scan code, 1 for an
// enhanced key]), the control character of each key that types one by its
// KeyboardEvent.key name, the US keyboard's key for each
// ASCII character ([scan code, 1 with Shift]; 0 for none) and the glyph of
// every code page 850 byte (a code point of the basic multilingual plane).
std::string page_tables_json();

}  // namespace web
