#include <string_view>

#include "lesson/lesson.h"
#include "record/recorded_lesson.h"
#include "web/page_bridge.h"
#include "web/run_in_browser.h"

namespace {

// The page's store of the record (localStorage, with ?protokoll).
class PageStore final : public record::RecordFile {
 public:
  bool append(std::string_view start, std::string_view lines) override {
    return prozent_record_append(start.data(), static_cast<int>(start.size()), lines.data(),
                                 static_cast<int>(lines.size())) != 0;
  }
};

}  // namespace

// The page has no command line: the program starts the lesson, with the
// record when the page asks for it.
int main() {
  if (prozent_record_wanted() == 0) web::run_in_browser(lesson::run_on);
  PageStore store;
  record::RecordedLesson recorded(store, "Browser");
  web::run_in_browser([&recorded](console::Platform& platform) {
    const int status = recorded.run_on(platform);
    recorded.finish();  // what the browser refused gets one more try at the end
    return status;
  });
}
