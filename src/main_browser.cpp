#include <string_view>

#include "app/lesson_run.h"
#include "record/record_file.h"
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
  PageStore store;
  app::run_lessons_in_page(prozent_record_wanted() != 0 ? &store : nullptr, "Browser",
                           web::run_in_browser);
}
