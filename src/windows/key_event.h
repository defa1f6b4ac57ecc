#pragma once

#include <optional>

#include "console/platform.h"
#include "windows/win32.h"

namespace windows {

// The key event a console input record stands for, in the PC key model: the
// character as its code page 850 byte ('?' for one outside it), the scan code
// and the state of Shift, Ctrl, both Alt keys and the enhanced-key flag.
// Nothing for other input records and for the second half of a character
// beyond the 16-bit range, whose first half already stood for it.
std::optional<console::KeyEvent> key_event_from(const INPUT_RECORD& record);

}  // namespace windows
