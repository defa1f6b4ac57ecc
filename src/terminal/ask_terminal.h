#pragma once

#include <string>

#include "terminal/terminal_query.h"

namespace terminal {

// What came back from the terminal while it was asked.
struct TerminalReply {
  TerminalAnswers answers;
  std::string typed;  // keys typed meanwhile, for the keyboard
};

// Puts the start-up questions to the terminal, which must be in raw mode,
// and reads its answers until the device attributes come back or the bound
// has passed.
TerminalReply ask_terminal(int in_fd, int out_fd);

}  // namespace terminal
