#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/cell_grid.h"
#include "console/key_queue_platform.h"
#include "console/run.h"
#include "escape/palette.h"
#include "escape/renderer.h"
#include "terminal/capabilities.h"
#include "terminal/charset.h"
#include "terminal/key_decoder.h"
#include "terminal/signals.h"

namespace terminal {

struct TerminalOptions {
  escape::TerminalCapabilities terminal;
  std::string charset = "UTF-8";  // the locale's, for input and output
  // Nanoseconds on a monotonic clock; CLOCK_MONOTONIC when empty.
  std::function<std::int64_t()> clock;
  // The terminal was asked at start-up and its last answer has not come:
  // the rest may still arrive, and is no key.
  bool answers_owed = false;
};

// Exit status of a run whose terminal went away.
inline constexpr int kTerminalGoneStatus = console::kExitFailure;
// A run ended by a signal's request: 128 and the signal's number, as a
// shell reports it (the program then ends by the signal itself).
inline constexpr int kEndRequestedStatus = 128;

// Keys typed ahead that are kept before the platform stops reading: beyond
// them a flood waits in the kernel's buffer and holds up its sender, so
// nothing is lost and memory stays small.
inline constexpr std::size_t kMaxQueuedKeys = 4096;

// The console platform on a POSIX terminal already in raw mode: the latest
// screen painted as one frame of changed cells whenever the program waits,
// key events decoded from the input, and waiting in poll(2) on the terminal,
// a pending Escape and the signal handlers' wake fd.
// Draws nothing and reads no key while raw mode is suspended (stopped, or
// continued in the background, where it stops again); the resume redraws.
// Throws console::RunEnded when the terminal goes away.
class TerminalPlatform final : public console::KeyQueuePlatform {
 public:
  // `signals` tells of resizes and resumes; null when nothing is to be told.
  TerminalPlatform(int in_fd, int out_fd, const TerminalOptions& options, SignalHandlers* signals);

  console::LocalTime local_time() override;
  std::uint32_t tick_ms() override;
  std::uint64_t steady_ms() override;

  // Bytes the terminal sent before the platform was there to read them.
  void type_ahead(std::string_view bytes);

 private:
  // One frame of the changed cells, before every wait and once the program
  // has returned.
  void draw(const console::CellGrid& grid) override;
  void take_input() override;
  std::int64_t wait_for_input(std::int64_t timeout_ns) override;
  std::int64_t now_ns() override;
  [[nodiscard]] bool fits() const override { return fits_; }
  void sound_alert() override;
  // Waits at most `timeout_ns` (-1: until something happens) for input or a
  // signal, then takes in whatever came; true when the whole time passed.
  bool pump(std::int64_t timeout_ns);
  void read_input();
  void queue_keys(const std::vector<console::KeyEvent>& keys);
  void expire_escape();
  std::int64_t escape_wait_ns();
  // Since the last input; a clock set back restarts the count.
  std::int64_t idle_ns();
  // A signal asked the run to end: it ends here, before any more input is
  // read (RunEnded).
  void end_if_requested() const;
  void handle_signal_events();
  // Asks the terminal its size and shows the screen or the notice afresh.
  void redraw_for_size();
  void write_out(std::string_view bytes);
  // The grid with stand-ins of several characters spread over the cells.
  [[nodiscard]] console::CellGrid as_shown(const console::CellGrid& grid) const;

  int in_fd_;
  int out_fd_;
  SignalHandlers* signals_;
  std::function<std::int64_t()> clock_;
  escape::OutputCharset output_charset_;
  InputCharset input_charset_;
  KeyDecoder decoder_;
  escape::Renderer renderer_;
  std::int64_t last_input_ns_ = 0;  // exact: the Escape's timeout counts from it
  bool fits_ = true;
  bool spreads_ = false;  // some glyph is a stand-in of several characters
};

}  // namespace terminal
