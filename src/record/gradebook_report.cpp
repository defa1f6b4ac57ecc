/*
 * Turns each shown evaluation into gradebook entries: one GradebookTask for each task of the
 * series, then the score. For each task it finds the range of two-decimal answers judged right. It
 * does this by probing cent values through the same parser and judge the task uses for typed text.
 */
#include "record/gradebook_report.h"

#include <string>
#include <utility>

#include "exercise/judging.h"
#include "numbers/number_text.h"
#include "numbers/real_to_text.h"
#include "record/utf8_of_cp850.h"

namespace record {
namespace {

// The result always has two decimals: 1205 gives 12.05, and 1230 gives 12.30.
std::string cents_text(std::int32_t cents) {
  const std::int32_t fraction = cents % 100;
  return numbers::INT_STR(cents / 100) + (fraction < 10 ? ".0" : ".") + numbers::INT_STR(fraction);
}

// Judged as the task judges the same text typed.
bool judged_right(std::int32_t cents, std::int32_t p, std::int32_t W) {
  const numbers::RealConversion typed = numbers::convert_real(cents_text(cents));
  return typed.error == 0 && exercise::is_right(static_cast<double>(typed.value), p, W);
}

}  // namespace

GradebookTask gradebook_task(std::int32_t number, const exercise::TaskOutcome& outcome) {
  std::string correct =
      numbers::STR_REAL(exercise::expected_base_value(outcome.p, outcome.W), 0, 2);
  // The right answers of two decimals lie around G, within the tolerance.
  std::int32_t cents = 0;
  // Reads the digits of the two-decimal solution with its point dropped, so 12.05 gives 1205
  // cents.
  for (const char c : correct) {
    if (c != '.') cents = cents * 10 + (c - '0');
  }
  // Steps one cent at a time outward from the solution, on each side, until the judge first says
  // wrong.
  std::int32_t lowest = cents;
  while (judged_right(lowest - 1, outcome.p, outcome.W)) --lowest;
  std::int32_t highest = cents;
  while (judged_right(highest + 1, outcome.p, outcome.W)) ++highest;
  return {.number = number,
          .p = outcome.p,
          .W = outcome.W,
          .typed = utf8_of_cp850(outcome.typed),
          .correct = std::move(correct),
          .lowest_right = cents_text(lowest),
          .highest_right = cents_text(highest),
          .right = outcome.right,
          .answer_ms = outcome.answer_ms};
}

void GradebookReport::evaluation_shown(const lesson::EvaluationShown& evaluation) {
  // Numbers the series' tasks within the run: with 15 tasks so far and 5 in this series, they get
  // 11 to 15.
  auto number = evaluation.tasks - static_cast<std::int32_t>(evaluation.series.size());
  for (const exercise::TaskOutcome& outcome : evaluation.series) {
    gradebook_.task(gradebook_task(++number, outcome));
  }
  gradebook_.score({.tasks = evaluation.tasks,
                    .right = evaluation.right,
                    .wrong = evaluation.wrong,
                    .points = evaluation.points,
                    .working_time = evaluation.working_time});
}

}  // namespace record
