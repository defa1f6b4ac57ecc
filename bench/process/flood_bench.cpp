// A flood typed at the name prompt (a key held down, a paste, a file sent
// into the terminal): from the first byte written to the moment the kernel
// has taken the last, and to the first frame after Enter (the prompt gone,
// the greeting begun), which comes once the program has consumed every key
// before it. Letters: the name fills up after 15, and the line editor drops
// the rest.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/lesson_steps.h"
#include "common/process_stats.h"
#include "common/summary.h"
#include "harness/program_in_terminal.h"
#include "process/program_path.h"

int main(int argc, char** argv) {
  const std::string program = bench::program_path(argc, argv);
  const int megabytes = bench::run_count(argc, argv, 8);
  std::string flood(static_cast<std::size_t>(megabytes) << 20, '\0');
  for (std::size_t i = 0; i < flood.size(); ++i) flood[i] = static_cast<char>('a' + i % 26);

  bench::ProgramInTerminal session(program);
  bench::answer(session, bench::kNamePrompt, "");
  session.drain_for(std::chrono::milliseconds(200));
  std::atomic<bool> typed{false};
  const bench::ProcessStats before = bench::read_process_stats(session.pid());
  const auto start = bench::SteadyClock::now();
  // The program's frames are read meanwhile, or it would stop in a write.
  std::thread typist([&] {
    session.type(flood);
    typed.store(true);
  });
  while (!typed.load()) session.drain_for(std::chrono::milliseconds(10));
  typist.join();
  const auto taken = bench::SteadyClock::now();
  session.type("\r");
  if (!session.wait_until_gone(bench::kNamePrompt, std::chrono::minutes(30))) {
    std::fprintf(stderr, "the name prompt never went\n");
    return 1;
  }
  const auto done = bench::SteadyClock::now();
  const bench::Activity used =
      bench::activity_between(before, bench::read_process_stats(session.pid()));
  const double seconds = bench::to_ms(done - start) / 1000;
  std::printf("%d MiB typed at the name prompt of %s\n", megabytes, program.c_str());
  std::printf("  all taken by the kernel after %.3f s; the prompt gone after %.3f s (%.0f KiB/s)\n",
              bench::to_ms(taken - start) / 1000, seconds, megabytes * 1024 / seconds);
  std::printf("  the program's CPU time meanwhile: %.3f s\n", used.cpu_ms / 1000);
  return 0;
}
