/*
 * Starts the program. It reads the command line, and unless that asks for the lesson, it writes
 * the request's output and error text and returns its status. Otherwise it runs the lesson in a
 * Windows console or in a terminal with the lesson's colour pairs.
 */
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "console/console.h"
#include "lesson/lesson.h"
#include "lesson/text_colours.h"
#if defined(_WIN32)
#include "terminal_frames.h"
#include "windows/run_in_console.h"
#include "windows/text_output.h"
#else
#include "terminal/charset.h"
#include "terminal/run_in_terminal.h"
#endif

namespace {

constexpr int kWriteFailed = 1;

// Writes UTF-8 text in the locale's character set; false when it did not
// all reach the stream (a full disk, a closed pipe).
bool write_text(std::FILE* stream, const std::string& utf8) {
#if defined(_WIN32)
  // On Windows the conversion and writing are left to windows::write_text.
  return windows::write_text(stream, utf8);
#else
  // Empty text counts as written without touching the stream.
  if (utf8.empty()) return true;
  const std::string text = terminal::from_utf8(utf8, terminal::locale_charset());
  // Success needs every byte written and a successful flush, so a failure that only shows on the
  // flush is still caught.
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
#endif
}

int answer(const cli::Request& request) {
  // Adopts the environment's locale before writing, so locale_charset picks the character set the
  // user's terminal expects.
  std::setlocale(LC_ALL, "");
  // The error text is only written when stdout succeeded; a failure in either gives kWriteFailed.
  if (write_text(stdout, request.output) && write_text(stderr, request.error)) {
    return request.exit_status;
  }
  std::fprintf(stderr, "prozent: Schreibfehler: %s\n", std::strerror(errno));
  return kWriteFailed;
}

}  // namespace

int main(int argc, char** argv) {
  std::span<char*> words(argv, static_cast<std::size_t>(argc));
  // Skips the program's own name, which argv usually holds first; an empty argv leaves all of it.
  const std::vector<std::string_view> arguments(words.begin() + (words.empty() ? 0 : 1),
                                                words.end());
  const cli::Request request = cli::read_command_line(arguments);
  if (!request.run_lesson) return answer(request);
  // Each platform gets its own console for the lesson's run.
  const auto lesson_on = [](console::Platform& platform) {
    console::Console console(platform);
    return lesson::run(console);
  };
#if defined(_WIN32)
  TerminalFrames frames;
  return windows::run_in_console(lesson_on, frames);
#else
  return terminal::run_in_terminal(lesson_on, lesson::kTextAttributes);
#endif
}
