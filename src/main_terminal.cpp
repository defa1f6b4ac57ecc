/*
 * Terminal entry point. It reads the command line together with the record variable from the
 * environment and answers without a lesson when the request says so. Otherwise it runs the lesson
 * in the terminal, with the record opened as a locked append file under the login name, and writes
 * any error text to stderr.
 */
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/lesson_run.h"
#include "cli/command_line.h"
#include "lesson/text_colours.h"
#include "record/record_file.h"
#include "terminal/charset.h"
#include "terminal/locked_append_file.h"
#include "terminal/login_name.h"
#include "terminal/run_in_terminal.h"
#include "terminal/signals.h"

namespace {

// UTF-8 text in the locale's character set.
bool write_text(std::FILE* stream, const std::string& utf8) {
  // Empty text counts as written.
  if (utf8.empty()) return true;
  const std::string text = terminal::from_utf8(utf8, terminal::locale_charset());
  return std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
         std::fflush(stream) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // An unset variable is passed on as empty text.
  const char* record_variable = std::getenv(cli::kRecordVariable.data());
  const cli::Request request = cli::read_command_line(
      cli::arguments_of(argc, argv), record_variable != nullptr ? record_variable : "");
  if (!request.run_lesson) {
    // The locale is set only on the answering path, where write_text converts into its character
    // set.
    std::setlocale(LC_ALL, "");
    return cli::answer(request, write_text);
  }
  const app::Runner in_terminal = [](const console::Program& program) {
    return terminal::run_in_terminal(program, lesson::kTextAttributes);
  };
  const int status =
      app::run_lesson(request.record_path, record::open_record_file<terminal::LockedAppendFile>,
                      {.edition = "Terminal", .login = terminal::login_name()}, in_terminal,
                      [](const std::string& text) { write_text(stderr, text); });
  // Runs after the lesson and its record have finished, before the status is returned.
  terminal::end_as_requested();
  return status;
}
