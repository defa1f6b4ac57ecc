#include "terminal/raw_mode.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <optional>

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
std::atomic<bool> g_ending{false};
// Continued while another process group owns the terminal.
std::atomic<bool> g_continued_in_background{false};
int g_out_fd = -1;
// The output terminal opened again, non-blocking: its flag would otherwise
// be the shell's too. -1 where it cannot be opened.
int g_own_out_fd = -1;
// The bytes written so far leave an escape sequence or string open.
std::atomic<bool> g_output_open{false};
// Output to the terminal is going on, and may never finish.
std::atomic<bool> g_writing{false};
// How often the settings were restored: a write that sees it grow was cut.
std::atomic<unsigned> g_restores{0};

// The end of synchronized output, default colours, a visible cursor, and the
// start of the line below the screen.
constexpr char kRestoreBytes[] = "\x1b[?2026l\x1b[0m\x1b[?25h\x1b[25;1H\r\n";
// Breaks off a sequence that a write cut short left open.
constexpr char kCancel[] = "\x18";

// Where the bytes written so far leave the terminal's parser.
enum SequenceState : int { kText, kEscape, kControlSequence, kString, kStringEscape };

int after(int state, char c) {
  switch (state) {
    case kEscape:
      if (c == '[') return kControlSequence;
      if (c == ']' || c == 'P' || c == '_' || c == '^' || c == 'X') return kString;
      return c >= 0x20 && c <= 0x2F ? kEscape : kText;  // intermediates, then a final byte
    case kControlSequence:
      return c >= 0x40 && c <= 0x7E ? kText : kControlSequence;
    case kString:
      if (c == '\a') return kText;
      return c == '\x1b' ? kStringEscape : kString;
    case kStringEscape:
      return c == '\\' ? kText : kString;
    default:
      return c == '\x1b' ? kEscape : kText;
  }
}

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

// How a restore waits for the terminal: the normal end lets the last frame
// go out; a signal must end the run even while output is suspended.
enum class Wait { kForOutput, kNever };

// Whether this process group may change the terminal's settings without
// being stopped for it. A terminal that is not ours to control (a test's
// pseudo-terminal) belongs to nobody else either.
bool in_foreground() noexcept {
  const pid_t owner = tcgetpgrp(g_saved[0].fd);
  return owner < 0 || owner == getpgrp();
}

void set_all(bool raw, Wait wait) noexcept {
  const int when = wait == Wait::kForOutput ? TCSADRAIN : TCSANOW;
  const int count = g_saved_count.load();
  for (int i = 0; i < count; ++i) {
    const termios& settings = raw ? g_saved[i].raw : g_saved[i].original;
    // Interrupted by a continue after the change stopped the process: once
    // `bg` left the shell owning the terminal, its settings are the shell's.
    while (tcsetattr(g_saved[i].fd, when, &settings) != 0 && errno == EINTR && in_foreground()) {
    }
  }
}

// True when all went out.
bool write_all(const char* p, std::size_t left) noexcept {
  while (left > 0) {
    const ssize_t n = write(g_out_fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;  // gone, or full while suspended: nothing more goes there
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

void write_restore_bytes(Wait wait) noexcept {
  const int flags = wait == Wait::kNever ? fcntl(g_out_fd, F_GETFL) : -1;
  // The flag belongs to the open file the shell shares: set only for this write.
  const bool set_nonblocking = flags >= 0 && (flags & O_NONBLOCK) == 0;
  if (set_nonblocking) fcntl(g_out_fd, F_SETFL, flags | O_NONBLOCK);
  if (g_output_open.load()) write_all(kCancel, sizeof kCancel - 1);
  if (!write_all(kRestoreBytes, sizeof kRestoreBytes - 1) && flags >= 0) {
    // The terminal reads nothing (a stalled link, output suspended) and a
    // frame cut anywhere fills its queue: discarded, the queue takes the
    // restore whole, which the terminal gets once it reads again. What it
    // read last may end inside a sequence, so the restore starts with CAN.
    tcflush(g_out_fd, TCOFLUSH);
    write_all(kCancel, sizeof kCancel - 1);
    write_all(kRestoreBytes, sizeof kRestoreBytes - 1);
  }
  if (set_nonblocking) fcntl(g_out_fd, F_SETFL, flags);
}

// Raw counts as on until the settings are back, so that a signal arriving
// while the normal end waits on a suspended terminal restores them itself.
void restore(Wait wait) noexcept {
  if (!g_raw.load()) return;
  const int saved_errno = errno;
  write_restore_bytes(wait);
  set_all(false, wait);
  g_raw.store(false);
  g_restores.fetch_add(1);
  errno = saved_errno;
}

// Holds back the signals whose handlers touch the settings, for a change
// they must not see half done. Not SIGTTOU: held, it would let a background
// process change the settings under the shell instead of stopping it.
class AllSignalsHeld {
 public:
  AllSignalsHeld() noexcept {
    sigset_t all;
    sigfillset(&all);
    sigdelset(&all, SIGTTOU);
    sigprocmask(SIG_BLOCK, &all, &previous_);
  }
  ~AllSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
  AllSignalsHeld(const AllSignalsHeld&) = delete;
  AllSignalsHeld& operator=(const AllSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};

bool save(int slot, int fd) noexcept {
  SavedTerminal& saved = g_saved[slot];
  if (tcgetattr(fd, &saved.original) != 0) return false;
  saved.fd = fd;
  saved.raw = raw_from(saved.original);
  return true;
}

int open_own_description(int fd) noexcept {
  const char* name = ttyname(fd);
  if (name == nullptr) return -1;
  const int own = open(name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (own >= 0 && !same_terminal(own, fd)) {
    close(own);
    return -1;
  }
  return own;
}

int after_all(int state, std::string_view bytes) noexcept {
  for (const char c : bytes) state = after(state, c);
  return state;
}

}  // namespace

Written write_to_terminal(int fd, std::string_view bytes, WriteCall call) noexcept {
  g_writing.store(true);
  const unsigned restores = g_restores.load();
  const bool own = g_own_out_fd >= 0 && fd == g_out_fd && g_raw.load();
  const int target = own ? g_own_out_fd : fd;
  int state = kText;
  Written result = Written::kAll;
  while (!bytes.empty()) {
    ssize_t n = 0;
    int error = 0;
    {
      // A signal sees the written bytes counted: not before the write
      // returns, which would leave a complete frame looking cut.
      std::optional<AllSignalsHeld> held;
      if (own) {
        held.emplace();
      } else {
        g_output_open.store(true);  // a signal may cut this write anywhere
      }
      if (raw_mode_suspended() || g_restores.load() != restores) {
        result = Written::kCut;
        break;
      }
      n = call(target, bytes.data(), bytes.size());
      error = errno;
      if (n > 0) state = after_all(state, bytes.substr(0, static_cast<std::size_t>(n)));
      g_output_open.store(state != kText);
    }
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && error == EAGAIN) {
      pollfd room = {target, POLLOUT, 0};
      poll(&room, 1, -1);  // a suspend or an end comes here
    } else if (n == 0 || error != EINTR) {
      result = Written::kGone;
      break;
    }
  }
  // Cut: the restore broke off what was open.
  g_output_open.store(false);
  g_writing.store(false);
  return result;
}

bool output_under_way() noexcept {
  return g_writing.load();
}

bool enter_raw_mode(int in_fd, int out_fd) noexcept {
  const AllSignalsHeld held;
  if (g_saved_count.load() != 0 || !save(0, in_fd)) return false;
  int count = 1;
  if (!same_terminal(in_fd, out_fd) && save(1, out_fd)) count = 2;
  g_out_fd = out_fd;
  g_own_out_fd = open_own_description(out_fd);
  g_ending.store(false);
  g_saved_count.store(count);
  set_all(true, Wait::kForOutput);
  g_raw.store(true);
  return true;
}

bool reenter_raw_mode() noexcept {
  const AllSignalsHeld held;
  if (g_saved_count.load() == 0 || g_ending.load()) return false;
  if (g_raw.load()) return true;
  if (!in_foreground()) {
    g_continued_in_background.store(true);
    return false;
  }
  set_all(true, Wait::kNever);
  g_raw.store(true);
  return true;
}

void stop_while_in_background() noexcept {
  if (!g_continued_in_background.exchange(false) || g_ending.load() || in_foreground()) return;
  // As the terminal stops a background read: the whole process group, so
  // that a shell waiting on a wrapper learns of it too.
  kill(0, SIGTTIN);
}

void restore_terminal() noexcept {
  restore(Wait::kNever);
}

void mark_ending() noexcept {
  g_ending.store(true);
}

bool run_is_ending() noexcept {
  return g_ending.load();
}

bool raw_mode_suspended() noexcept {
  return g_saved_count.load() != 0 && !g_raw.load();
}

void leave_raw_mode() noexcept {
  {
    // A suspend or continue arriving now finds the run ending and leaves
    // the terminal as restored.
    sigset_t stop_and_continue;
    sigemptyset(&stop_and_continue);
    sigaddset(&stop_and_continue, SIGTSTP);
    sigaddset(&stop_and_continue, SIGCONT);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &stop_and_continue, &previous);
    mark_ending();
    restore(Wait::kForOutput);
    sigprocmask(SIG_SETMASK, &previous, nullptr);
  }
  if (g_own_out_fd >= 0) close(g_own_out_fd);
  g_own_out_fd = -1;
  g_saved_count.store(0);
}

}  // namespace terminal
