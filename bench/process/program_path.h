#pragma once

#include <cstdlib>
#include <string>

namespace bench {

// The program under measurement: the first argument, else the build's own.
inline std::string program_path(int argc, char** argv) {
  if (argc > 1) return argv[1];
  return PROZENT_PROGRAM;
}

// The number of runs: the second argument, else `fallback`.
inline int run_count(int argc, char** argv, int fallback) {
  return argc > 2 ? std::atoi(argv[2]) : fallback;
}

}  // namespace bench
