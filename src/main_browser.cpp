#include <string_view>

#include "app/lesson_run.h"
#include "record/gradebook_report.h"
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

// The learning platform's gradebook, through the page: it hands each
// evaluation on once the screen is painted.
class PageGradebook final : public record::Gradebook {
 public:
  void task(const record::GradebookTask& task) override {
    prozent_gradebook_task(task.number, task.p, task.W, task.typed.c_str(), task.correct.c_str(),
                           task.lowest_right.c_str(), task.highest_right.c_str(),
                           task.right ? 1 : 0, static_cast<double>(task.answer_ms));
  }
  void score(const record::GradebookScore& score) override {
    prozent_gradebook_score(score.tasks, score.right, score.wrong, score.points,
                            score.working_time);
  }
};

}  // namespace

// The page has no command line: the program starts the lesson, with the
// record when the page asks for it. Each evaluation goes to the page, which
// hands it to the learning platform it runs in, or drops it outside one.
int main() {
  PageGradebook gradebook;
  record::GradebookReport report(gradebook);
  PageStore store;
  // The page knows no login: that column stays empty.
  app::run_lessons_in_page(prozent_record_wanted() != 0 ? &store : nullptr,
                           {.edition = "Browser", .login = {}}, web::run_in_browser, report);
}
