#include "terminal/raw_mode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <string>
#include <string_view>

#include "harness/pseudo_terminal.h"

namespace terminal {
namespace {

using terminal_test::PseudoTerminal;

// How many bytes the next write takes before the signal comes.
std::size_t g_take = 0;

// A write that takes `g_take` bytes, and a signal the moment it returns:
// the narrowest place a signal can cut a write.
ssize_t write_then_signal(int fd, const void* bytes, std::size_t count) {
  const ssize_t n = write(fd, bytes, std::min(count, g_take));
  raise(SIGUSR1);
  return n;
}

void restore_on_signal(int) {
  restore_terminal();
}

// A signal whose handler restores the terminal (as Ctrl+Z or a kill does)
// comes right after a write returns: a CAN goes before the restore exactly
// when the bytes written so far leave a sequence or string open.
TEST(RawModeTest, ASignalAfterAWriteBreaksOffOnlyWhatIsOpen) {
  const struct {
    const char* what;
    std::string_view bytes;
    std::size_t take;
    bool cancelled;
  } table[] = {
      {"a whole frame", "\x1b[?2026h\x1b[1;1H\x1b[0;37;44mStern\x1b[?2026l", 100, false},
      {"cut between sequences", "\x1b[1;1HAB\x1b[0m", 8, false},
      {"cut after a lone escape", "AB\x1b[0m", 3, true},
      {"cut in a parameter", "\x1b[12;1HAB", 4, true},
      {"cut in an OSC string", "\x1b]0;Titel\a", 5, true},
      {"cut before a string's ST ends", "\x1b]0;T\x1b\\", 6, true},
      {"a string ended by ST", "\x1b]0;T\x1b\\", 7, false},
  };
  struct sigaction previous {};
  struct sigaction action {};
  action.sa_handler = restore_on_signal;
  sigaction(SIGUSR1, &action, &previous);
  for (const auto& c : table) {
    const PseudoTerminal pty(80, 25);
    ASSERT_TRUE(enter_raw_mode(pty.slave(), pty.slave())) << c.what;
    g_take = c.take;
    const Written written = write_to_terminal(pty.slave(), c.bytes, write_then_signal);
    EXPECT_EQ(written, c.take >= c.bytes.size() ? Written::kAll : Written::kCut) << c.what;
    leave_raw_mode();
    const std::string out = pty.read(200);
    const std::string sent(c.bytes.substr(0, c.take));
    ASSERT_TRUE(out.starts_with(sent)) << c.what << ": nothing more after the signal";
    EXPECT_EQ(out.substr(sent.size(), 1) == "\x18", c.cancelled) << c.what;
    EXPECT_EQ(out.find('\x18', sent.size() + 1), std::string::npos) << c.what;
  }
  sigaction(SIGUSR1, &previous, nullptr);
}

}  // namespace
}  // namespace terminal
