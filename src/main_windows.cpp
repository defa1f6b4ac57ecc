/*
 * Windows entry point. It takes the arguments and the record variable as UTF-8 and answers without
 * a lesson when the request says so. Otherwise it runs the lesson in the console with a locked
 * append record and the login name. Both paths pass their status through
 * keep_window_open_after_error.
 */
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/lesson_run.h"
#include "cli/command_line.h"
#include "record/record_file.h"
#include "windows/end_requests.h"
#include "windows/locked_append_file.h"
#include "windows/login_name.h"
#include "windows/own_window.h"
#include "windows/run_in_console.h"
#include "windows/text_output.h"
#include "windows/utf8_command_line.h"

int main() {
  const std::vector<std::string> words = windows::utf8_arguments();
  // The views point into words, which lives until main returns.
  const std::vector<std::string_view> arguments(words.begin(), words.end());
  const cli::Request request =
      cli::read_command_line(arguments, windows::utf8_variable(cli::kRecordVariable));
  // Bound to a name so that the answer path and the error callback share it.
  const auto write_text = [](std::FILE* stream, const std::string& utf8) {
    return windows::write_text(stream, utf8);
  };
  if (!request.run_lesson) {
    std::setlocale(LC_ALL, "");
    return windows::keep_window_open_after_error(cli::answer(request, write_text));
  }
  const int status = app::run_lesson(
      request.record_path, record::open_record_file<windows::LockedAppendFile>,
      {.edition = "Windows", .login = windows::login_name()}, windows::run_in_console,
      [&write_text](const std::string& text) { write_text(stderr, text); });
  windows::end_as_requested();
  return windows::keep_window_open_after_error(status);
}
