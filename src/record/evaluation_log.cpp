/*
 * Fills a Line from the clock, the evaluation and the run's origin, and queues its CSV text in the
 * record.
 */
#include "record/evaluation_log.h"

#include "record/csv_line.h"
#include "record/utf8_of_cp850.h"

namespace record {

void EvaluationLog::evaluation_shown(const lesson::EvaluationShown& evaluation) {
  const console::LocalTime now = clock_.now();
  // The line is only kept here, and the waiting callback writes it. series_ counts from 1, once
  // for each evaluation of this log. A time of 8:05:07 becomes (8*60+5)*60+7 = 29107 seconds.
  record_.keep(csv_line({.year = now.year,
                         .month = now.month,
                         .day = now.day,
                         .started = evaluation.started,
                         .shown = (now.hour * 60 + now.minute) * 60 + now.second,
                         .name = utf8_of_cp850(evaluation.name),
                         .login = origin_.login,
                         .series = ++series_,
                         .tasks = evaluation.tasks,
                         .right = evaluation.right,
                         .wrong = evaluation.wrong,
                         .points = evaluation.points,
                         .working_time = evaluation.working_time,
                         .edition = origin_.edition,
                         .version = PROZENT_VERSION}));
  // The record outlives the lesson; this log may not.
  platform_.when_waiting([&record = record_] { record.retry(); });
}

}  // namespace record
