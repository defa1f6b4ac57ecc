#include "lesson/lesson.h"
#include "web/run_in_browser.h"

// The page has no command line: the program starts the lesson.
int main() {
  web::run_in_browser(lesson::run_on);
}
