#pragma once

#include <cstdio>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/exit_status.h"

namespace cli {

// The edition the text is for: each says what holds for its own console.
enum class Edition { kTerminal, kWindows };

#if defined(_WIN32)
inline constexpr Edition kThisEdition = Edition::kWindows;
#else
inline constexpr Edition kThisEdition = Edition::kTerminal;
#endif

// The environment variable that names the record file where no option does.
inline constexpr std::string_view kRecordVariable = "PROZENT_PROTOKOLL";

// What the command line asks of the program: the lesson, or a text to print
// and an exit status. The texts are UTF-8; each edition writes them in its
// own way (the terminal converts them to the locale's character set).
struct Request {
  bool run_lesson = false;
  int exit_status = console::kExitSuccess;
  std::string output;  // for standard output
  std::string error;   // for standard error
  // The teacher's record file (UTF-8 as given); empty: no record.
  std::string record_path;
};

// Reads the arguments after the program name. Options count from the left:
// the first that decides (help, version or an error) is the answer, so
// `--help --unknown` shows the help as most programs do. On Windows `/?`
// asks for the help as well. `--protokoll DATEI` names the record file, over
// `record_variable` (PROZENT_PROTOKOLL, empty when unset).
Request read_command_line(std::span<const std::string_view> arguments,
                          std::string_view record_variable = {}, Edition edition = kThisEdition);

// The arguments of main after the program name.
std::vector<std::string_view> arguments_of(int argc, char** argv);

// Writes UTF-8 text to a standard stream in the edition's own way; false
// when it did not all reach the stream (a full disk, a closed pipe).
using TextWriter = std::function<bool(std::FILE* stream, const std::string& utf8)>;

// Writes the request's texts and returns its exit status, or kExitFailure
// with a message on standard error when they did not all arrive.
int answer(const Request& request, const TextWriter& write_text);

// The usage text of --help and the line of --version.
std::string help_text(Edition edition = kThisEdition);
std::string version_text();

}  // namespace cli
