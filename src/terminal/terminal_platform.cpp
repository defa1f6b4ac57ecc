#include "terminal/terminal_platform.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "escape/size_notice.h"
#include "terminal/raw_mode.h"
#include "terminal/transliteration.h"

namespace terminal {
namespace {

using console::kNsPerMs;
using console::kNsPerSecond;

std::int64_t monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * kNsPerSecond + now.tv_nsec;
}

// The shorter of two waits, -1 meaning none.
std::int64_t sooner(std::int64_t a, std::int64_t b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return std::min(a, b);
}

[[noreturn]] void terminal_gone() {
  throw console::RunEnded{kTerminalGoneStatus};
}

}  // namespace

TerminalPlatform::TerminalPlatform(int in_fd, int out_fd, const TerminalOptions& options,
                                   SignalHandlers* signals)
    : in_fd_(in_fd),
      out_fd_(out_fd),
      signals_(signals),
      clock_(options.clock ? options.clock : monotonic_ns),
      output_charset_(output_charset(options.charset)),
      input_charset_(options.charset),
      renderer_(options.terminal, output_charset_) {
  if (options.answers_owed) decoder_.expect_answers();
  for (int byte = 0; byte < 256; ++byte) {
    spreads_ = spreads_ || spreads(output_charset_, static_cast<std::uint8_t>(byte));
  }
  redraw_for_size();  // nothing to draw yet, unless the notice
}

console::CellGrid TerminalPlatform::as_shown(const console::CellGrid& grid) const {
  return spreads_ ? spread_transliterations(grid, output_charset_) : grid;
}

void TerminalPlatform::draw(const console::CellGrid& grid) {
  handle_signal_events();
  if (fits_) write_out(renderer_.frame(as_shown(grid)));
}

void TerminalPlatform::take_input() {
  pump(0);
}

std::int64_t TerminalPlatform::wait_for_input(std::int64_t timeout_ns) {
  // A pending Escape ends the wait when its timeout runs out.
  const std::int64_t limit = sooner(timeout_ns, escape_wait_ns());
  return pump(limit) ? limit : 0;
}

void TerminalPlatform::sound_alert() {
  write_out("\a");
}

console::LocalTime TerminalPlatform::local_time() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  localtime_r(&now.tv_sec, &local);
  return {static_cast<std::uint16_t>(local.tm_hour),
          static_cast<std::uint16_t>(local.tm_min),
          static_cast<std::uint16_t>(std::min(local.tm_sec, 59)),
          static_cast<std::uint16_t>(now.tv_nsec / 1'000'000),
          static_cast<std::uint16_t>(local.tm_year + 1900),
          static_cast<std::uint16_t>(local.tm_mon + 1),
          static_cast<std::uint16_t>(local.tm_mday)};
}

std::uint32_t TerminalPlatform::tick_ms() {
  return static_cast<std::uint32_t>(steady_ms());
}

std::uint64_t TerminalPlatform::steady_ms() {
  return static_cast<std::uint64_t>(std::max<std::int64_t>(now_ns(), 0) / kNsPerMs);
}

std::int64_t TerminalPlatform::now_ns() {
  return clock_();
}

bool TerminalPlatform::pump(std::int64_t timeout_ns) {
  end_if_requested();
  stop_while_in_background();
  // poll(2) passes over a negative descriptor.
  const int wake_fd = signals_ != nullptr ? signals_->wake_fd() : -1;
  // A full queue leaves the input where it is until the program catches up;
  // suspended, the keys are the shell's.
  const bool reading = queued() < kMaxQueuedKeys && !raw_mode_suspended();
  const int in_fd = reading ? in_fd_ : -1;
  pollfd fds[2] = {{in_fd, POLLIN, 0}, {wake_fd, POLLIN, 0}};
  // Rounded up to whole milliseconds, so one wake-up reaches the deadline.
  const int timeout_ms =
      timeout_ns < 0 ? -1 : static_cast<int>((timeout_ns + kNsPerMs - 1) / kNsPerMs);
  const int ready = poll(fds, 2, timeout_ms);
  if (ready < 0 && errno != EINTR && errno != EAGAIN) terminal_gone();
  if (ready > 0) {
    if (signals_ != nullptr && (fds[1].revents & POLLIN) != 0) signals_->drain_wake();
    end_if_requested();  // what was typed after Ctrl+C is the shell's
    if ((fds[0].revents & POLLIN) != 0) {
      read_input();
    } else if ((fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      terminal_gone();
    }
  }
  expire_escape();
  handle_signal_events();
  return ready == 0;
}

void TerminalPlatform::read_input() {
  char buffer[4096];
  const ssize_t n = read(in_fd_, buffer, sizeof buffer);
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (n <= 0) terminal_gone();  // end of file or EIO: the terminal hung up
  last_input_ns_ = now_ns();
  queue_keys(decoder_.feed(input_charset_.to_utf8({buffer, static_cast<std::size_t>(n)})));
}

void TerminalPlatform::type_ahead(std::string_view bytes) {
  last_input_ns_ = now_ns();
  queue_keys(decoder_.feed(input_charset_.to_utf8(bytes)));
}

void TerminalPlatform::queue_keys(const std::vector<console::KeyEvent>& keys) {
  for (const console::KeyEvent& key : keys) queue(key);
}

// The idle time in whole milliseconds, cut from the exact one: cutting both
// ends of it could count 49.1 ms as 50 and end a wait early.
void TerminalPlatform::expire_escape() {
  if (!decoder_.timeout_ms()) return;
  const std::int64_t idle_ms = idle_ns() / kNsPerMs;
  queue_keys(
      decoder_.idle(static_cast<std::uint32_t>(std::min<std::int64_t>(idle_ms, UINT32_MAX))));
}

std::int64_t TerminalPlatform::escape_wait_ns() {
  const auto timeout = decoder_.timeout_ms();
  if (!timeout) return -1;
  return std::max<std::int64_t>(std::int64_t{*timeout} * kNsPerMs - idle_ns(), 0);
}

std::int64_t TerminalPlatform::idle_ns() {
  const std::int64_t now = now_ns();
  last_input_ns_ = std::min(last_input_ns_, now);
  return now - last_input_ns_;
}

void TerminalPlatform::end_if_requested() const {
  if (signals_ != nullptr && signals_->active() && end_request() != 0) {
    throw console::RunEnded{kEndRequestedStatus + end_request()};
  }
}

void TerminalPlatform::handle_signal_events() {
  if (signals_ == nullptr) return;
  const unsigned events = signals_->take_events();
  if ((events & (kWindowResized | kResumed)) != 0) redraw_for_size();
}

void TerminalPlatform::redraw_for_size() {
  renderer_.invalidate();
  winsize size{};
  if (ioctl(out_fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0) {
    fits_ = true;  // a terminal that keeps its size to itself gets the screen
  } else {
    fits_ = escape::fits_screen(size.ws_col, size.ws_row);
    if (!fits_) write_out(escape::size_notice(size.ws_col, size.ws_row, output_charset_));
  }
  const console::CellGrid* latest = frame_latch().latest();
  if (fits_ && latest != nullptr) {
    write_out(renderer_.frame(as_shown(*latest)));
    frame_latch().drawn_afresh();
  }
}

void TerminalPlatform::write_out(std::string_view bytes) {
  // A frame cut by a suspend is dropped, not written into the shell's
  // screen after `bg`; the resume redraws.
  if (write_to_terminal(out_fd_, bytes) == Written::kGone) terminal_gone();
}

}  // namespace terminal
