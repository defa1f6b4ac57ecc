// Time from exec (and from the fork) to the first frame on the terminal, and
// the peak resident memory once the first screen with an input prompt stands;
// in a terminal that answers the start-up questions as xterm does, and in
// one that answers nothing, where the questions wait out their bound, and
// for scale in one that is not asked.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/lesson_steps.h"
#include "common/process_stats.h"
#include "common/summary.h"
#include "harness/program_in_terminal.h"
#include "process/program_path.h"

namespace {

// The first frame: the first read after which the screen shows anything
// (the questions before it show nothing).
bool shows_anything(const terminal_test::VirtualTerminal& vt) {
  for (int y = 1; y <= vt.rows(); ++y) {
    if (!vt.line(y).empty()) return true;
  }
  return false;
}

int measure(const std::string& program, int runs, const char* name,
            const terminal_test::TerminalSetting& setting) {
  std::vector<double> first_frame_ms;
  std::vector<double> fork_to_frame_ms;
  std::vector<double> peak_rss_kib;
  for (int run = 0; run < runs; ++run) {
    bench::ProgramInTerminal session(program, 80, 25, setting);
    const auto frame = session.wait_until(shows_anything, bench::kScreenTimeout);
    if (!frame) {
      std::fprintf(stderr, "no frame from %s\n", program.c_str());
      return 1;
    }
    first_frame_ms.push_back(bench::to_ms(*frame - session.exec_time()));
    fork_to_frame_ms.push_back(bench::to_ms(*frame - session.spawn_time()));
    if (!session.wait_for(bench::kNamePrompt, bench::kScreenTimeout)) {
      std::fprintf(stderr, "the name prompt never showed\n");
      return 1;
    }
    peak_rss_kib.push_back(
        static_cast<double>(bench::read_process_stats(session.pid()).peak_rss_kib));
  }
  std::printf("start-up over %d runs of %s, %s\n", runs, program.c_str(), name);
  std::printf("  exec to first frame: median %.3f ms (min %.3f, max %.3f)\n",
              bench::median(first_frame_ms),
              *std::min_element(first_frame_ms.begin(), first_frame_ms.end()),
              *std::max_element(first_frame_ms.begin(), first_frame_ms.end()));
  std::printf("  fork to first frame (exec included): median %.3f ms\n",
              bench::median(fork_to_frame_ms));
  std::printf("  peak RSS at the name prompt: median %.0f KiB\n", bench::median(peak_rss_kib));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = bench::program_path(argc, argv);
  const int runs = bench::run_count(argc, argv, 15);
  terminal_test::TerminalSetting xterm;
  xterm.model.answers = terminal_test::Answers::kLikeXterm;
  terminal_test::TerminalSetting silent;
  silent.model.answers = terminal_test::Answers::kNothing;
  // For scale: TERM=xterm-direct promises 24-bit colour, so nothing is asked.
  terminal_test::TerminalSetting described;
  described.term = "xterm-direct";
  if (const int status = measure(program, runs, "the terminal answering as xterm", xterm)) {
    return status;
  }
  if (const int status = measure(program, runs, "the terminal answering nothing", silent)) {
    return status;
  }
  return measure(program, runs, "TERM=xterm-direct, not asked", described);
}
