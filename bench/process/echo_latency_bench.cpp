// Key-to-echo latency at the name prompt: from a key written to the
// pseudo-terminal to the moment the emulated screen shows its echo. Letters
// and Backspaces alternate, so the name never fills up.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "common/lesson_steps.h"
#include "common/summary.h"
#include "harness/program_in_terminal.h"
#include "process/program_path.h"

namespace {

constexpr std::chrono::milliseconds kEchoTimeout{5000};

double percentile(std::vector<double> sample, double p) {
  std::sort(sample.begin(), sample.end());
  const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sample.size())));
  return sample[std::clamp<std::size_t>(rank, 1, sample.size()) - 1];
}

// One key and the wait for the cursor to show its echo; milliseconds.
double echo_ms(bench::ProgramInTerminal& session, std::string_view key, int cursor_x) {
  const auto sent = bench::SteadyClock::now();
  session.type(key);
  const auto shown = session.wait_until(
      [cursor_x](const terminal_test::VirtualTerminal& screen) {
        return screen.cursor_x() == cursor_x;
      },
      kEchoTimeout);
  if (!shown) throw std::runtime_error("no echo");
  return bench::to_ms(*shown - sent);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = bench::program_path(argc, argv);
  const int keys = bench::run_count(argc, argv, 200);
  bench::ProgramInTerminal session(program);
  if (!session.wait_for(bench::kNamePrompt, bench::kScreenTimeout)) {
    std::fprintf(stderr, "the name prompt never showed\n");
    return 1;
  }
  session.drain_for(std::chrono::milliseconds(500));
  const int start_x = session.screen().cursor_x();
  std::vector<double> latencies;
  for (int i = 0; i < keys; ++i) {
    const bool letter = i % 2 == 0;
    latencies.push_back(echo_ms(session, letter ? "a" : "\x7f", letter ? start_x + 1 : start_x));
  }
  std::printf("key to echo at the name prompt, %d keys (letters and Backspace) of %s\n", keys,
              program.c_str());
  std::printf("  median %.3f ms, p99 %.3f ms, max %.3f ms\n", bench::median(latencies),
              percentile(latencies, 0.99), percentile(latencies, 1.0));
  return 0;
}
