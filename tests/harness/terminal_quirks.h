#pragma once

#include <string>
#include <string_view>

#include "terminal/capabilities.h"

namespace terminal_test {

// The bytes rewritten so that an emulator which erases in colour and knows
// CSI n X, G and d behaves like a terminal with only `terminal`'s
// capabilities: without back-colour-erase CSI n X leaves blanks in the
// terminal's own colours; a sequence the terminal lacks is ignored, and so
// is REP (CSI n b), which many terminals lack. Takes whole control
// sequences, as one frame holds them.
std::string as_seen_by(std::string_view bytes, const escape::TerminalCapabilities& terminal);

}  // namespace terminal_test
