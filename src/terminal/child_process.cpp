/*
 * Runs a function in a forked child and passes the string it returns back through a pipe. The
 * parent reads until end of file, reaps the child, and keeps the output only after a clean exit
 * with status 0.
 */
#include "terminal/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace terminal {

std::optional<std::string> output_of_child(const std::function<std::string()>& work) {
  std::array<int, 2> pipe_fds{};
  if (pipe(pipe_fds.data()) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) {
    close(pipe_fds[0]);
    close(pipe_fds[1]);
    return std::nullopt;
  }
  if (child == 0) {
    close(pipe_fds[0]);
    const std::string out = work();
    std::string_view rest = out;
    while (!rest.empty()) {
      const ssize_t n = write(pipe_fds[1], rest.data(), rest.size());
      if (n < 0 && errno == EINTR) continue;
      // _exit skips atexit handlers and stdio flushing, so buffers inherited from the parent are
      // not written a second time.
      if (n <= 0) _exit(1);
      rest.remove_prefix(static_cast<std::size_t>(n));
    }
    _exit(0);
  }
  // Closing the parent's copy of the write end lets read see end of file once the child has
  // exited.
  close(pipe_fds[1]);
  std::string out;
  std::array<char, 512> buffer{};
  // Reading before waitpid keeps a child with more output than the pipe holds from blocking
  // forever.
  for (;;) {
    const ssize_t n = read(pipe_fds[0], buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer.data(), static_cast<std::size_t>(n));
  }
  close(pipe_fds[0]);
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

}  // namespace terminal
