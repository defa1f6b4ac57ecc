/*
 * Wraps one openpty pair: tests type into and read from the master, and the slave is handed to the
 * program. The window size is set when the pair is opened and later by TIOCSWINSZ on the master,
 * and slave_settings reads the program side's termios. The destructor closes both descriptors;
 * close_master may close the master earlier and sets it to -1 so it is not closed twice.
 */
#include "harness/pseudo_terminal.h"

#include <poll.h>
#ifdef __APPLE__
#include <util.h>
#else
#include <pty.h>
#endif
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace terminal_test {

PseudoTerminal::PseudoTerminal(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error(std::string("openpty: ") + std::strerror(errno));
  }
}

PseudoTerminal::~PseudoTerminal() {
  close_master();
  if (slave_ >= 0) close(slave_);
}

termios PseudoTerminal::slave_settings() const {
  termios settings{};
  // If tcgetattr fails, the zero-initialised settings are returned.
  tcgetattr(slave_, &settings);
  return settings;
}

void PseudoTerminal::type(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t n = write(master_, bytes.data(), bytes.size());
    // Partial writes continue with the remaining bytes, and interrupted writes are retried.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("typing into the pseudo-terminal failed");
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void PseudoTerminal::resize(int columns, int rows) const {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

std::string PseudoTerminal::read(int timeout_ms) const {
  std::string out;
  pollfd fd = {master_, POLLIN, 0};
  int wait = timeout_ms;
  while (poll(&fd, 1, wait) > 0 && (fd.revents & POLLIN) != 0) {
    char buffer[8192];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) break;
    out.append(buffer, static_cast<std::size_t>(n));
    // After the first chunk the wait drops to 20 ms, so a frame written in several pieces is
    // gathered while a quiet program ends the read quickly.
    wait = 20;  // the rest of a frame follows at once
  }
  return out;
}

void PseudoTerminal::close_master() {
  if (master_ >= 0) close(master_);
  master_ = -1;
}

bool same_settings(const termios& a, const termios& b) {
  // Only the four flag words and the control characters are compared; line speeds are not.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

}  // namespace terminal_test
