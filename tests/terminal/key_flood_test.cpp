#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <string>
#include <thread>

#include "harness/pseudo_terminal.h"
#include "terminal/raw_mode.h"
#include "terminal/terminal_platform.h"

#if defined(__SANITIZE_ADDRESS__)
#define KEEPS_FREED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEEPS_FREED_MEMORY 1
#endif
#endif

namespace terminal {
namespace {

// Well under what the unbounded queue took (about 40 MB for these 4 MiB).
constexpr long kPeakRssLimitKib = 16 * 1024;
constexpr std::size_t kFloodBytes = std::size_t{4} << 20;

char flood_byte(std::size_t i) {
  return static_cast<char>('a' + i % 26);
}

// From here on VmHWM counts anew from the present size.
void reset_peak_rss() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

[[maybe_unused]] long peak_rss_kib() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// Types `kFloodBytes` into the master as fast as the kernel takes them.
class Sender {
 public:
  explicit Sender(int master)
      : thread_([this, master] {
          fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
          std::string chunk(65536, '\0');
          std::size_t sent = 0;
          while (sent < kFloodBytes && !stop_.load()) {
            pollfd fd = {master, POLLOUT, 0};
            if (poll(&fd, 1, 100) <= 0) continue;
            const std::size_t length = std::min(chunk.size(), kFloodBytes - sent);
            for (std::size_t i = 0; i < length; ++i) chunk[i] = flood_byte(sent + i);
            const ssize_t n = write(master, chunk.data(), length);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
            sent_.store(sent);
          }
        }) {}
  ~Sender() {
    stop_.store(true);
    thread_.join();
  }
  Sender(const Sender&) = delete;
  Sender& operator=(const Sender&) = delete;

  [[nodiscard]] std::size_t sent() const { return sent_.load(); }

 private:
  std::atomic<std::size_t> sent_{0};
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The pupil's flood arrives during a long pause: the platform stops reading
// at its bound and the kernel's buffer holds up the sender; once the program
// reads keys again every byte comes out, in order.
TEST(KeyFloodTest, WaitsInTheKernelAndLosesNothing) {
  const terminal_test::PseudoTerminal pty(80, 25);
  const RawMode raw_mode(pty.slave(), pty.slave());
  ASSERT_TRUE(raw_mode.active());
  TerminalPlatform platform(pty.slave(), pty.slave(), TerminalOptions{}, nullptr);
  reset_peak_rss();

  std::size_t received = 0;
  std::size_t out_of_order = 0;
  std::size_t sent_during_pause = 0;
  {
    const Sender sender(pty.master());
    platform.sleep_ms(500);
    sent_during_pause = sender.sent();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (received < kFloodBytes && std::chrono::steady_clock::now() < deadline) {
      const auto key = platform.poll_key();
      if (!key) {
        platform.sleep_ms(1);
        continue;
      }
      if (key->character != static_cast<std::uint8_t>(flood_byte(received))) ++out_of_order;
      ++received;
    }
  }
  EXPECT_EQ(received, kFloodBytes);
  EXPECT_EQ(out_of_order, 0u);
  EXPECT_LT(sent_during_pause, kFloodBytes / 4) << "the kernel held the sender up";
#ifndef KEEPS_FREED_MEMORY  // the sanitizer's quarantine keeps every freed block
  EXPECT_LT(peak_rss_kib(), kPeakRssLimitKib);
  RecordProperty("peak_rss_kib", std::to_string(peak_rss_kib()));
#endif
}

}  // namespace
}  // namespace terminal
