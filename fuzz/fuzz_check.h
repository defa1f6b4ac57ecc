#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

// A violated invariant: says which and aborts, so that libFuzzer keeps the
// input as a crash and the corpus replay fails on it.
inline void fuzz_check(bool holds, std::string_view what) {
  if (holds) return;
  std::fprintf(stderr, "invariant violated: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}
