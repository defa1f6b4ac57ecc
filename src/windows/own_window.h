#pragma once

namespace windows {

// Whether no other process (cmd, PowerShell) shares this console: the
// program was started by a double-click or a shortcut, and the window it got
// closes the moment it ends.
bool owns_console_window();

// A run that ends in an error (`status` not 0) on a window of its own keeps
// the window open, so that what it reported is read: it asks for a key and
// waits for one. Returns `status`.
int keep_window_open_after_error(int status);

}  // namespace windows
