// Wall time of the wrong-answer screen and of the farewell against the sum
// of the pauses they are made of.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/lesson_steps.h"
#include "common/summary.h"
#include "harness/program_in_terminal.h"
#include "process/program_path.h"

namespace {

// Tone, 61 stars of 88 ms, then 100 and 1000 ms before the prompt.
constexpr double kSolutionPausesMs = 50 + 61 * 88 + 100 + 1000;
// 17 lines of 20 ms, two pauses of 10 ms, three tone sequences of 930 ms.
constexpr double kFarewellPausesMs = 17 * 20 + 10 + 10 + 3 * 930;

// The farewell's date line, cleared by its last step.
constexpr std::string_view kFarewellDate = "Last Update:";

// The star row of the worked solution: screen row 23.
constexpr int kStarRow = 23;

struct Sample {
  double solution_ms = 0;
  std::vector<double> star_gaps_ms;  // between one star showing and the next
  double farewell_ms = 0;
  double farewell_screen_ms = 0;  // to the last screen, before the process ends
  long peak_rss_kib = 0;
  int status = -1;
};

Sample run_lesson(const std::string& program) {
  bench::ProgramInTerminal session(program);
  bench::reach_first_task(session);
  Sample sample;
  const auto wrong = bench::answer(session, bench::kAnswerPrompt, "-5\r");
  std::size_t stars = 0;
  std::optional<bench::SteadyClock::time_point> last_star;
  const auto prompt = session.wait_until(
      [&](const terminal_test::VirtualTerminal& screen) {
        const std::string row = screen.line(kStarRow);
        const auto now_stars = static_cast<std::size_t>(std::count(row.begin(), row.end(), '*'));
        if (now_stars == stars + 1) {
          const auto now = bench::SteadyClock::now();
          if (last_star) sample.star_gaps_ms.push_back(bench::to_ms(now - *last_star));
          last_star = now;
        }
        stars = now_stars;
        return screen.shows(bench::kSolutionPrompt);
      },
      bench::kScreenTimeout);
  if (!prompt) throw std::runtime_error("the worked solution never asked for Enter");
  sample.solution_ms = bench::to_ms(*prompt - wrong);
  session.type("\r");
  const auto no = bench::answer(session, bench::kWorkingTime, "n");
  // The last clear takes the date line away: the farewell's pauses are over.
  const auto last_screen = session.wait_until(
      [dated = false](const terminal_test::VirtualTerminal& screen) mutable {
        const bool shows_date = screen.shows(kFarewellDate);
        dated = dated || shows_date;
        return dated && !shows_date;
      },
      bench::kScreenTimeout);
  if (!last_screen) throw std::runtime_error("the farewell never cleared its panel");
  sample.farewell_screen_ms = bench::to_ms(*last_screen - no);
  const auto end = session.wait_for_end(bench::kScreenTimeout);
  if (!end) throw std::runtime_error("the run did not end after n");
  sample.farewell_ms = bench::to_ms(end->at - no);
  sample.peak_rss_kib = end->usage.ru_maxrss;
  sample.status = end->shell_status();
  return sample;
}

void report(const char* what, const std::vector<double>& ms, double pauses_ms) {
  const double m = bench::median(ms);
  std::printf("  %s: median %.1f ms against %.0f ms of pauses: %+.2f %%\n", what, m, pauses_ms,
              (m / pauses_ms - 1) * 100);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = bench::program_path(argc, argv);
  const int runs = bench::run_count(argc, argv, 3);
  std::vector<double> solution;
  std::vector<double> farewell_screen;
  std::vector<double> farewell;
  std::vector<double> rss;
  std::vector<double> star_gaps;
  for (int run = 0; run < runs; ++run) {
    const Sample s = run_lesson(program);
    star_gaps.insert(star_gaps.end(), s.star_gaps_ms.begin(), s.star_gaps_ms.end());
    std::printf(
        "  run %d: worked solution %.1f ms, farewell %.1f ms to its last screen, %.1f ms to the "
        "end, exit status %d\n",
        run + 1, s.solution_ms, s.farewell_screen_ms, s.farewell_ms, s.status);
    solution.push_back(s.solution_ms);
    farewell_screen.push_back(s.farewell_screen_ms);
    farewell.push_back(s.farewell_ms);
    rss.push_back(static_cast<double>(s.peak_rss_kib));
  }
  std::printf("pacing over %d runs of %s\n", runs, program.c_str());
  report("wrong answer to its Enter prompt", solution, kSolutionPausesMs);
  report("n to the farewell's last screen", farewell_screen, kFarewellPausesMs);
  report("n to the end of the run", farewell, kFarewellPausesMs);
  if (!star_gaps.empty()) {
    std::printf(
        "  one star to the next (DELAY(88) and a frame): median %.2f ms, mean %.2f ms of %zu\n",
        bench::median(star_gaps), bench::mean(star_gaps), star_gaps.size());
  }
  std::printf("  peak RSS over a whole lesson: median %.0f KiB\n", bench::median(rss));
  return 0;
}
