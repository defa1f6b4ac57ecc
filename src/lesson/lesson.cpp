/*
 * Runs one pupil's lesson on one shared ProgramState. It records the start time, shows the opening
 * screens, and resets the run's totals once. It then repeats series until the pupil answers n:
 * count question, tasks, evaluation. The farewell comes last.
 */
#include "lesson/lesson.h"

#include "console/panel.h"
#include "exercise/base_value_task.h"
#include "exercise/screen_layout.h"
#include "exercise/task_state.h"
#include "lesson/count_question.h"
#include "lesson/evaluation.h"
#include "lesson/farewell.h"
#include "lesson/opening_screens.h"
#include "lesson/working_time.h"

namespace lesson {
namespace {

void start(console::Console& console, ProgramState& state) {
  console.CLRSCR();
  console::enter_window(console, exercise::kMainWindow);
  console.GETTIME(state.STUNDE, state.MINUTE, state.SEKUNDE, state.HH);
  state.ANFZEIT = seconds_of_day(state.STUNDE, state.MINUTE, state.SEKUNDE);
  // Steps the steady start back by the hundredths read with the time, so the working time counts
  // from the moment the start second began.
  state.start_steady_ms = second_began_ms(console.steady_ms(), state.HH);
  console::use_colours(console, exercise::kBaseColours);
  console.CLRSCR();
}

void run_tasks(console::Console& console, ProgramState& state) {
  // The count is copied before the loop, so the bound stays fixed even though each task receives
  // the whole state.
  const std::int16_t count = state.ANZAHL;
  for (state.I = 1; state.I <= count; ++state.I) {
    // Each task's numbers depend on the moment it begins.
    console.RANDOMIZE();
    // Each task's outcome is kept for the observer until the evaluation.
    state.series.push_back(exercise::run_base_value_task(console, state));
    ++state.GELOEST;
  }
}

void run_series(console::Console& console, ProgramState& state, EvaluationObserver* observer) {
  do {
    ask_task_count(console, state);
    run_tasks(console, state);
    show_evaluation(console, state, observer);
    // Emptied after each evaluation, so the next report's series holds only that series' tasks.
    // The totals keep adding up.
    state.series.clear();
  } while (wants_another_series(state));
}

int run_lesson(console::Console& console, EvaluationObserver* observer) {
  ProgramState state;
  start(console, state);
  show_opening_screens(console, state);
  // The totals are reset once per run, not once per series.
  state.GELOEST = 0;
  state.FEHLER = 0;
  state.KORREKT = 0;
  run_series(console, state, observer);
  say_farewell(console, state);
  return 0;
}

}  // namespace

int run(console::Console& console) {
  return run_lesson(console, nullptr);
}

int run(console::Console& console, EvaluationObserver& observer) {
  return run_lesson(console, &observer);
}

// Builds a console over the platform for this one run, with no observer.
int run_on(console::Platform& platform) {
  console::Console console(platform);
  return run(console);
}

}  // namespace lesson
