#pragma once

#include <cstdint>

#include "console/platform.h"

namespace web {

// The key event of a key the page reported: its character as a Unicode code
// point (0 for none), its PC scan code and its flags (web::key_flag). A
// character outside code page 850 becomes '?', as in the terminal.
console::KeyEvent page_key(std::int32_t code_point, std::int32_t scan_code, std::int32_t flags);

}  // namespace web
