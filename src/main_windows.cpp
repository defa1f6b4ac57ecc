#include <clocale>
#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "lesson/lesson.h"
#include "windows/run_in_console.h"
#include "windows/text_output.h"

int main(int argc, char** argv) {
  const cli::Request request = cli::read_command_line(cli::arguments_of(argc, argv));
  if (!request.run_lesson) {
    std::setlocale(LC_ALL, "");
    return cli::answer(request, [](std::FILE* stream, const std::string& utf8) {
      return windows::write_text(stream, utf8);
    });
  }
  return windows::run_in_console(lesson::run_on);
}
