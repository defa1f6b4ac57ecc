#include "console/console.h"
#include "lesson/lesson.h"
#include "terminal/run_in_terminal.h"

int main() {
  return terminal::run_in_terminal([](console::Platform& platform) {
    console::Console console(platform);
    return lesson::run(console);
  });
}
