/*
 * Runs the built program without a terminal and checks its command line. Help and version go to
 * standard output, and unknown options and arguments fail with status 2 and one line on standard
 * error. A run with no options refuses to start without a terminal. The help text follows the
 * locale's character set, and an output that cannot be written gives status 1.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "program_under_test.h"

namespace {

// If neither pipe yields anything for this long, the child is killed and the run ends with what
// was read.
constexpr int kPatienceMs = 10'000;

struct Outcome {
  int exit_status = -1;
  std::string output;
  std::string error;
};

// Runs the program with `arguments` and no terminal: standard input from
// /dev/null, standard output to `output_file` or a pipe, standard error to a pipe.
Outcome run(const std::vector<std::string>& arguments, const char* locale,
            const char* output_file = nullptr) {
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
  const char* path = program_under_test();
  const pid_t pid = fork();
  // In the child: standard input from /dev/null guarantees no terminal. LC_ALL picks the charset
  // of the output, and TERM is fixed so the caller's terminal cannot change the answers.
  // _exit(127) ends a child whose execv failed without running the test's own exit handlers.
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int out = output_file != nullptr ? open(output_file, O_WRONLY) : out_pipe[1];
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    setenv("LC_ALL", locale, 1);
    setenv("TERM", "xterm-256color", 1);
    std::vector<char*> argv{const_cast<char*>(path)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(path, argv.data());
    _exit(127);
  }
  // The parent closes its copies of the write ends; otherwise read would never see end of file and
  // the loop would wait out its patience.
  close(out_pipe[1]);
  close(err_pipe[1]);
  Outcome outcome;
  // Both pipes are polled together, so a child that fills one pipe while the test waits on the
  // other cannot block the run.
  std::array<pollfd, 2> fds = {{{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}}};
  std::array<std::string*, 2> into = {&outcome.output, &outcome.error};
  for (int open_pipes = 2; open_pipes > 0;) {
    if (poll(fds.data(), fds.size(), kPatienceMs) <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    for (std::size_t i = 0; i < fds.size(); ++i) {
      // poll ignores negative descriptors, so a closed pipe stays out of later rounds.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[4096];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        into[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        // A read of 0 (end of file) or an error ends that pipe; the loop stops when both have
        // ended.
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (const pollfd& fd : fds) {
    if (fd.fd >= 0) close(fd.fd);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal, including the SIGKILL on timeout, gives -1.
  outcome.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

bool all_ascii(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// output_begins is only a prefix, since the help text is long. An empty prefix instead demands
// empty output.
TEST(CommandLineTest, AnswersWithoutATerminal) {
  const struct {
    std::vector<std::string> arguments;
    int exit_status;
    std::string output_begins;
    std::string error;
  } table[] = {
      {{"--help"}, 0, "Aufruf: prozent [OPTION]\n", ""},
      {{"-h"}, 0, "Aufruf: prozent [OPTION]\n", ""},
      {{"--version"}, 0, "prozent " PROZENT_VERSION "\n", ""},
      {{"-V"}, 0, "prozent " PROZENT_VERSION "\n", ""},
      {{"--bogus"}, 2, "", "prozent: unbekannte Option '--bogus' (siehe prozent --help)\n"},
      {{"Anna"}, 2, "", "prozent: unerwartetes Argument 'Anna' (siehe prozent --help)\n"},
      {{}, 2, "", "prozent: braucht ein Terminal als Standardein- und -ausgabe.\n"},
  };
  for (const auto& c : table) {
    const std::string shown = c.arguments.empty() ? "(none)" : c.arguments.front();
    const Outcome outcome = run(c.arguments, "C.UTF-8");
    EXPECT_EQ(outcome.exit_status, c.exit_status) << shown;
    EXPECT_TRUE(outcome.output.starts_with(c.output_begins)) << shown << ":\n" << outcome.output;
    if (c.output_begins.empty()) {
      EXPECT_EQ(outcome.output, "") << shown;
    }
    EXPECT_EQ(outcome.error, c.error) << shown;
  }
}

// In the C locale the umlaut is spelled out ("oe"), and no byte of the help is at or above 0x80.
TEST(CommandLineTest, HelpComesInTheLocalesCharacterSet) {
  const Outcome utf8 = run({"--help"}, "C.UTF-8");
  EXPECT_NE(utf8.output.find("Lösungsweg"), std::string::npos) << utf8.output;
  const Outcome ascii = run({"--help"}, "C");
  EXPECT_NE(ascii.output.find("Loesungsweg"), std::string::npos) << ascii.output;
  EXPECT_TRUE(all_ascii(ascii.output)) << ascii.output;
}

TEST(CommandLineTest, AnOutputThatCannotBeWrittenFailsTheRun) {
  // Writes to /dev/full fail with ENOSPC, so the version line cannot be written.
  const Outcome outcome = run({"--version"}, "C.UTF-8", "/dev/full");
  EXPECT_EQ(outcome.exit_status, 1);
  EXPECT_TRUE(outcome.error.starts_with("prozent: Schreibfehler")) << outcome.error;
}

}  // namespace
