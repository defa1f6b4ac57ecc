#include "terminal/ask_terminal.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string_view>

#include "terminal/raw_mode.h"

namespace terminal {
namespace {

using Clock = std::chrono::steady_clock;

}  // namespace

TerminalReply ask_terminal(int in_fd, int out_fd) {
  TerminalReply reply;
  AnswerReader reader;
  const Clock::time_point start = Clock::now();
  // Questions cut by a suspend get no answers: the colours fall back.
  if (write_to_terminal(out_fd, terminal_questions()) != Written::kAll) return reply;
  for (;;) {
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    const auto elapsed_ms = static_cast<std::uint32_t>(elapsed.count());
    if (reader.done(elapsed_ms)) break;
    pollfd fd{in_fd, POLLIN, 0};
    const int ready = poll(&fd, 1, static_cast<int>(kQueryBoundMs - elapsed_ms));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;                            // the bound has passed
    if (ready < 0 || (fd.revents & POLLIN) == 0) break;  // the platform finds the terminal gone
    char buffer[1024];
    const ssize_t n = read(in_fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) break;  // the platform finds the terminal gone
    reply.typed += reader.feed({buffer, static_cast<std::size_t>(n)});
  }
  reply.typed += reader.take_rest();
  reply.answers = reader.answers();
  return reply;
}

}  // namespace terminal
