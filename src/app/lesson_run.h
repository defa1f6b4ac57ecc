#pragma once

#include <functional>
#include <string>

#include "console/run.h"
#include "lesson/evaluation_observer.h"
#include "record/evaluation_log.h"
#include "record/record_file.h"

namespace app {

// An edition's way to run a program and hand back its exit status: in the
// terminal, on the Windows console.
using Runner = std::function<int(const console::Program&)>;
// The page's way: a run after each end, never returning.
using PageRunner = std::function<void(const console::Program&)>;
// Writes UTF-8 text to standard error in the edition's own way.
using ErrorWriter = std::function<void(const std::string& utf8)>;

// The lesson through `runner`, with the teacher's record at `path`, opened
// with `open_file` and its lines from `origin`, or, when `path` is empty,
// without one. A file that cannot be opened is refused before the lesson
// starts (kExitRecordUnavailable); lines still unwritten at the end are
// reported with `write_error` once the runner has put the screen back
// (kExitRecordIncomplete where the lesson itself ended well).
int run_lesson(const std::string& path, const record::FileOpener& open_file, record::Origin origin,
               const Runner& runner, const ErrorWriter& write_error);

// The page's lessons through `runner`, with the record in `store` when the
// teacher asked for it (null: none), telling `page` of every evaluation too
// (the learning platform's report). The page runs lesson after lesson, so
// each run's kept lines get their one more try at that run's end.
void run_lessons_in_page(record::RecordFile* store, record::Origin origin, const PageRunner& runner,
                         lesson::EvaluationObserver& page);

}  // namespace app
