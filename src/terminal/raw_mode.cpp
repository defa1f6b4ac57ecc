#include "terminal/raw_mode.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace terminal {
namespace {

struct SavedTerminal {
  int fd = -1;
  termios original{};
  termios raw{};
};

// At most two: input and output may be different terminals.
SavedTerminal g_saved[2];
std::atomic<int> g_saved_count{0};
std::atomic<bool> g_raw{false};
int g_out_fd = -1;

// CAN breaks off any sequence a frame cut short by a signal left open; then
// the end of synchronized output, default colours, a visible cursor, and the
// start of the line below the screen.
constexpr char kRestoreBytes[] = "\x18\x1b[?2026l\x1b[0m\x1b[?25h\x1b[25;1H\r\n";

termios raw_from(const termios& original) {
  termios raw = original;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  // ISIG stays: Ctrl+C ends the run and Ctrl+Z suspends it, as usual.
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
#ifdef VDSUSP
  raw.c_cc[VDSUSP] = _POSIX_VDISABLE;  // BSD's delayed suspend would take Ctrl+Y
#endif
  return raw;
}

bool same_terminal(int a, int b) {
  struct stat sa {};
  struct stat sb {};
  return fstat(a, &sa) == 0 && fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

void set_all(bool raw) noexcept {
  const int count = g_saved_count.load();
  for (int i = 0; i < count; ++i) {
    const termios& settings = raw ? g_saved[i].raw : g_saved[i].original;
    while (tcsetattr(g_saved[i].fd, TCSADRAIN, &settings) != 0 && errno == EINTR) {
    }
  }
}

void write_restore_bytes() noexcept {
  const char* p = kRestoreBytes;
  std::size_t left = sizeof kRestoreBytes - 1;
  while (left > 0) {
    const ssize_t n = write(g_out_fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the terminal is gone: nothing more to restore there
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

bool save(int slot, int fd) noexcept {
  SavedTerminal& saved = g_saved[slot];
  if (tcgetattr(fd, &saved.original) != 0) return false;
  saved.fd = fd;
  saved.raw = raw_from(saved.original);
  return true;
}

}  // namespace

bool enter_raw_mode(int in_fd, int out_fd) noexcept {
  if (g_saved_count.load() != 0 || !save(0, in_fd)) return false;
  int count = 1;
  if (!same_terminal(in_fd, out_fd) && save(1, out_fd)) count = 2;
  g_out_fd = out_fd;
  g_saved_count.store(count);
  set_all(true);
  g_raw.store(true);
  return true;
}

void reenter_raw_mode() noexcept {
  if (g_saved_count.load() == 0 || g_raw.load()) return;
  set_all(true);
  g_raw.store(true);
}

void restore_terminal() noexcept {
  if (!g_raw.exchange(false)) return;
  const int saved_errno = errno;
  write_restore_bytes();
  set_all(false);
  errno = saved_errno;
}

void leave_raw_mode() noexcept {
  restore_terminal();
  g_saved_count.store(0);
}

}  // namespace terminal
