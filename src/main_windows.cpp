#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/lesson_run.h"
#include "cli/command_line.h"
#include "record/record_file.h"
#include "windows/end_requests.h"
#include "windows/locked_append_file.h"
#include "windows/own_window.h"
#include "windows/run_in_console.h"
#include "windows/text_output.h"

int main(int argc, char** argv) {
  const char* record_variable = std::getenv("PROZENT_PROTOKOLL");
  const cli::Request request = cli::read_command_line(
      cli::arguments_of(argc, argv), record_variable != nullptr ? record_variable : "");
  const auto write_text = [](std::FILE* stream, const std::string& utf8) {
    return windows::write_text(stream, utf8);
  };
  if (!request.run_lesson) {
    std::setlocale(LC_ALL, "");
    return windows::keep_window_open_after_error(cli::answer(request, write_text));
  }
  // The command line and the environment come in the ANSI code page.
  const int status = app::run_lesson(
      windows::utf8_from_system(request.record_path),
      record::open_record_file<windows::LockedAppendFile>, "Windows", windows::run_in_console,
      [&write_text](const std::string& text) { write_text(stderr, text); });
  windows::end_as_requested();
  return windows::keep_window_open_after_error(status);
}
