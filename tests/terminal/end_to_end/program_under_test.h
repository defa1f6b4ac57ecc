#pragma once

#include <cstdlib>

// The program these tests start: the one this build made, or another copy,
// such as the one a package installed, named by PROZENT_PROGRAM.
inline const char* program_under_test() {
  const char* chosen = std::getenv("PROZENT_PROGRAM");
  return chosen != nullptr && *chosen != '\0' ? chosen : PROZENT_BINARY;
}
