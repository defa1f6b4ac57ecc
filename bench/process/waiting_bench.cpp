// CPU time and wake-ups of the program while it waits 10 s for a key at the
// name prompt, with nothing typed.
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "common/lesson_steps.h"
#include "common/process_stats.h"
#include "common/summary.h"
#include "harness/program_in_terminal.h"
#include "process/program_path.h"

namespace {

// Output is read for this long after the prompt shows, so whatever the program writes just after
// it falls outside the measured window.
constexpr std::chrono::milliseconds kSettle{500};
// The measured window; the 10 s in the report heading is written out by hand, so a change here
// needs that text changed too.
constexpr std::chrono::milliseconds kWait{10000};

// One run's measurements: the program's own activity over the window, plus the summed activity and
// count of the other processes in its session.
struct Sample {
  bench::Activity activity;
  bench::Activity companions;  // the session's other processes, summed
  std::size_t bytes = 0;
  int threads = 0;
  int companion_count = 0;
};

// Each call starts its own session, so runs share no state; a missing prompt throws and ends the
// whole benchmark.
Sample measure_wait(const std::string& program) {
  bench::ProgramInTerminal session(program);
  if (!session.wait_for(bench::kNamePrompt, bench::kScreenTimeout)) {
    throw std::runtime_error("the name prompt never showed");
  }
  session.drain_for(kSettle);
  // The companions are listed and read before the program's own baseline, so their interval starts
  // a little earlier than the program's.
  const std::vector<pid_t> companions = bench::session_companions(session.pid());
  std::vector<bench::ProcessStats> companions_before;
  for (const pid_t pid : companions) companions_before.push_back(bench::read_process_stats(pid));
  const auto before = bench::read_process_stats(session.pid());
  // The count drain_for returns over the wait; main sums it over all runs.
  const std::size_t bytes = session.drain_for(kWait);
  const auto after = bench::read_process_stats(session.pid());
  // Aggregate initialisation in field order; companions starts empty and is filled by the loop
  // below.
  Sample sample{bench::activity_between(before, after),
                {},
                bytes,
                after.threads,
                static_cast<int>(companions.size())};
  // companions_before was filled in the same order as companions, so index i pairs each process's
  // two readings.
  for (std::size_t i = 0; i < companions.size(); ++i) {
    const auto activity =
        bench::activity_between(companions_before[i], bench::read_process_stats(companions[i]));
    // Only CPU time and wake-ups are summed; the companions' other Activity fields keep their
    // initial values.
    sample.companions.cpu_ms += activity.cpu_ms;
    sample.companions.wakeups += activity.wakeups;
  }
  return sample;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = bench::program_path(argc, argv);
  const int runs = bench::run_count(argc, argv, 3);
  std::vector<double> cpu_ms;
  std::vector<double> wakeups;
  std::vector<double> slices;
  std::vector<double> companion_cpu_ms;
  std::size_t bytes = 0;
  int threads = 0;
  for (int run = 0; run < runs; ++run) {
    const Sample s = measure_wait(program);
    cpu_ms.push_back(s.activity.cpu_ms);
    wakeups.push_back(static_cast<double>(s.activity.wakeups));
    slices.push_back(static_cast<double>(s.activity.timeslices));
    // Runs without companions add nothing here, so this median may cover fewer runs than the
    // others.
    if (s.companion_count > 0) companion_cpu_ms.push_back(s.companions.cpu_ms);
    bytes += s.bytes;
    // Only the last run's thread count is kept and reported.
    threads = s.threads;
    std::printf("  run %d: %.3f ms CPU, %llu wake-ups, %llu timeslices, %llu preemptions\n",
                run + 1, s.activity.cpu_ms, static_cast<unsigned long long>(s.activity.wakeups),
                static_cast<unsigned long long>(s.activity.timeslices),
                static_cast<unsigned long long>(s.activity.involuntary));
    if (s.companion_count > 0) {
      std::printf("    %d other process(es) of its session: %.3f ms CPU, %llu wake-ups\n",
                  s.companion_count, s.companions.cpu_ms,
                  static_cast<unsigned long long>(s.companions.wakeups));
    }
  }
  std::printf("waiting 10 s for a key, %d runs of %s (%d thread(s))\n", runs, program.c_str(),
              threads);
  std::printf("  CPU time: median %.3f ms\n", bench::median(cpu_ms));
  std::printf("  wake-ups: median %.0f (timeslices %.0f)\n", bench::median(wakeups),
              bench::median(slices));
  std::printf("  bytes written meanwhile: %zu\n", bytes);
  if (!companion_cpu_ms.empty()) {
    std::printf("  CPU time of the session's other processes: median %.3f ms\n",
                bench::median(companion_cpu_ms));
  }
  return 0;
}
