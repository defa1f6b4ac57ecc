#pragma once

#include <string>

namespace web {

// What the page needs to know of the console, as JSON: the screen's size,
// the palette ("#rrggbb", colours 0 to 15), the bits of a page key's flags,
// the PC scan code of each physical key by its KeyboardEvent.code name
// ([scan code, 1 for an enhanced key]) and the US keyboard's key for each
// ASCII character ([scan code, 1 with Shift]; 0 for none).
std::string page_tables_json();

}  // namespace web
