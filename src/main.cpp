#include "console/console.h"
#include "lesson/lesson.h"
#if defined(_WIN32)
#include "windows/run_in_console.h"
#else
#include "terminal/run_in_terminal.h"
#endif

namespace {

int lesson_on(console::Platform& platform) {
  console::Console console(platform);
  return lesson::run(console);
}

}  // namespace

int main() {
#if defined(_WIN32)
  return windows::run_in_console(lesson_on);
#else
  return terminal::run_in_terminal(lesson_on);
#endif
}
