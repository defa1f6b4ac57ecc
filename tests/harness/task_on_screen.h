#pragma once

#include <cstdio>
#include <regex>
#include <string>

#include "harness/virtual_terminal.h"

namespace terminal_test {

// The base-value task a screen shows, "36 kg sind 11 % von .....": W and p,
// both 0 while no task shows.
struct ShownTask {
  int w = 0;
  int p = 0;
};

inline ShownTask task_on_screen(const VirtualTerminal& screen) {
  static const std::regex kTask(R"((\d+) kg sind (\d+) % von)");
  std::smatch match;
  const std::string text = screen.text();
  if (!std::regex_search(text, match, kTask)) return {};
  return {std::stoi(match[1]), std::stoi(match[2])};
}

// G = W / p * 100, off by `off_by`, with two decimals and a full stop, then
// Enter: as the pupil types it.
inline std::string typed_answer(ShownTask task, double off_by = 0) {
  char typed[32];
  std::snprintf(typed, sizeof typed, "%.2f\r", task.w * 100.0 / task.p + off_by);
  return typed;
}

}  // namespace terminal_test
