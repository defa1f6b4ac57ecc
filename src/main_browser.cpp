#include "console/console.h"
#include "lesson/lesson.h"
#include "web/run_in_browser.h"

int main() {
  web::run_in_browser([](console::Platform& platform) {
    console::Console console(platform);
    return lesson::run(console);
  });
}
