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
#include "terminal/charset.h"
#include "terminal/run_in_terminal.h"

namespace {

constexpr int kWriteFailed = 1;

// Writes UTF-8 text in the locale's character set; false when it did not
// all reach the stream (a full disk, a closed pipe).
bool write_text(std::FILE* stream, const std::string& utf8) {
  if (utf8.empty()) return true;
  const std::string text = terminal::from_utf8(utf8, terminal::locale_charset());
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

int answer(const cli::Request& request) {
  std::setlocale(LC_ALL, "");
  if (write_text(stdout, request.output) && write_text(stderr, request.error)) {
    return request.exit_status;
  }
  std::fprintf(stderr, "prozent: Schreibfehler: %s\n", std::strerror(errno));
  return kWriteFailed;
}

}  // namespace

int main(int argc, char** argv) {
  std::span<char*> words(argv, static_cast<std::size_t>(argc));
  const std::vector<std::string_view> arguments(words.begin() + (words.empty() ? 0 : 1),
                                                words.end());
  const cli::Request request = cli::read_command_line(arguments);
  if (!request.run_lesson) return answer(request);
  return terminal::run_in_terminal([](console::Platform& platform) {
    console::Console console(platform);
    return lesson::run(console);
  });
}
