#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Exit statuses shared by every edition.
inline constexpr int kSuccess = 0;
inline constexpr int kUsageError = 2;
inline constexpr int kWriteFailed = 1;

// What the command line asks of the program: the lesson, or a text to print
// and an exit status. The texts are UTF-8; each edition writes them in its
// own way (the terminal converts them to the locale's character set).
struct Request {
  bool run_lesson = false;
  int exit_status = kSuccess;
  std::string output;  // for standard output
  std::string error;   // for standard error
};

// Reads the arguments after the program name. Options count from the left:
// the first that decides (help, version or an error) is the answer, so
// `--help --unknown` shows the help as most programs do.
Request read_command_line(std::span<const std::string_view> arguments);

// The arguments of main after the program name.
std::vector<std::string_view> arguments_of(int argc, char** argv);

// Writes UTF-8 text to a standard stream in the edition's own way; false
// when it did not all reach the stream (a full disk, a closed pipe).
using TextWriter = std::function<bool(std::FILE* stream, const std::string& utf8)>;

// Writes the request's texts and returns its exit status, or kWriteFailed
// with a message on standard error when they did not all arrive.
int answer(const Request& request, const TextWriter& write_text);

// The usage text of --help and the line of --version.
std::string help_text();
std::string version_text();

}  // namespace cli
