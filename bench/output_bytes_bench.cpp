// Bytes written to the terminal for one fixed lesson: our renderer against
// ncurses drawing the same frames, in the same run. Timing is a by-product;
// the counters are the figures.
#include <benchmark/benchmark.h>

#include <vector>

#include "escape/renderer.h"
#include "harness/model_comparison.h"
#include "harness/virtual_terminal.h"
#include "output/ncurses_replay.h"
#include "output/scripted_lesson.h"
#include "terminal/charset.h"

namespace {

const std::vector<console::CellGrid>& frames() {
  static const std::vector<console::CellGrid> recorded = bench::scripted_lesson_frames();
  return recorded;
}

// Our renderer for the terminal ncurses draws on: xterm's capabilities
// (erasing in colour, column and row moves), the colours as the mode has them.
escape::Renderer our_renderer(escape::ColourMode mode) {
  static const escape::OutputCharset charset;  // UTF-8
  escape::TerminalCapabilities capabilities;
  capabilities.colours = mode;
  capabilities.erase_characters = true;
  capabilities.erase_in_colour = true;
  capabilities.column_row_moves = true;
  return escape::Renderer(capabilities, charset);
}

struct Output {
  std::size_t bytes = 0;
  std::size_t writes = 0;  // frames that send anything: one write call each
};

Output our_output(escape::ColourMode mode) {
  escape::Renderer renderer = our_renderer(mode);
  Output total;
  for (const console::CellGrid& grid : frames()) {
    const std::size_t bytes = renderer.frame(grid).size();
    total.bytes += bytes;
    if (bytes > 0) ++total.writes;
  }
  return total;
}

// The frames an emulated terminal fed with our renderer's bytes did not show.
std::size_t our_wrong_frames(escape::ColourMode mode) {
  escape::Renderer renderer = our_renderer(mode);
  terminal_test::VirtualTerminal shown(console::kScreenWidth, console::kScreenHeight);
  std::size_t wrong = 0;
  for (const console::CellGrid& grid : frames()) {
    shown.feed(renderer.frame(grid));
    if (!terminal_test::first_difference(shown, grid, mode).empty()) ++wrong;
  }
  return wrong;
}

// The argument is the colour mode.
void BM_OurRenderer(benchmark::State& state) {
  const auto mode = static_cast<escape::ColourMode>(state.range(0));
  Output output;
  for (auto _ : state) benchmark::DoNotOptimize(output = our_output(mode));
  const bench::NcursesBytes theirs = bench::ncurses_bytes(frames(), mode);
  state.counters["frames"] = static_cast<double>(frames().size());
  state.counters["writes"] = static_cast<double>(output.writes);
  state.counters["bytes"] = static_cast<double>(output.bytes);
  state.counters["vs_ncurses"] =
      static_cast<double>(output.bytes) / static_cast<double>(theirs.frames);
  state.counters["wrong_frames"] = static_cast<double>(our_wrong_frames(mode));
}

void BM_Ncurses(benchmark::State& state) {
  const auto mode = static_cast<escape::ColourMode>(state.range(0));
  bench::NcursesBytes bytes;
  for (auto _ : state) bytes = bench::ncurses_bytes(frames(), mode);
  state.counters["frames"] = static_cast<double>(frames().size());
  state.counters["bytes"] = static_cast<double>(bytes.frames);
  state.counters["setup_bytes"] = static_cast<double>(bytes.setup);
  state.counters["wrong_frames"] = static_cast<double>(bytes.wrong_frames);
}

// 0: 8 colours, 1: 16, 2: 256, 3: 24-bit.
void colour_modes(benchmark::internal::Benchmark* b) {
  for (const escape::ColourMode mode :
       {escape::ColourMode::kAnsi8, escape::ColourMode::kAnsi16, escape::ColourMode::kIndexed256,
        escape::ColourMode::kTrueColour}) {
    b->Arg(static_cast<int>(mode));
  }
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_OurRenderer)->Apply(colour_modes);
BENCHMARK(BM_Ncurses)->Apply(colour_modes);

}  // namespace

BENCHMARK_MAIN();
