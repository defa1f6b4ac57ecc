/*
 * Draws the evaluation screen and reads the pupil's j/n answer into ABBRUCH, which
 * wants_another_series then reads. The steps must run in order: show_points fills ZENSUR and
 * PROZENT through NOTE, and measure_working_time fills the durations. report reads both of those,
 * so it runs after them and before read_answer, while the j/n question is already on screen.
 */
#include "lesson/evaluation.h"

#include "console/cp850.h"
#include "console/panel.h"
#include "exercise/screen_layout.h"
#include "lesson/grade.h"
#include "lesson/working_time.h"
#include "numbers/number_text.h"

namespace lesson {
namespace {

using console::operator""_cp850;  // NOLINT(misc-unused-using-decls): the literals use it

void show_counts(console::Console& console, ProgramState& state) {
  // The panel is yellow on brown; read_answer later returns to the main window in the base
  // colours.
  console::open_panel(console, exercise::kMainWindow, {console::kYellow, console::kBrown});
  console.GOTOXY(25, 3);
  console.writeln("B E W E R T U N G");
  console.GOTOXY(23, 4);
  console.writeln("---------------------");
  console.DELAY(100);
  console.GOTOXY(10, 7);
  // GELOEST, KORREKT and FEHLER are never reset between series in the shown code, so these counts
  // cover the whole run so far.
  console.writeln("Du hast ", state.GELOEST, " Aufgaben bearbeitet.");
  console.DELAY(100);
  console.GOTOXY(10, 9);
  console.writeln("Von den ", state.GELOEST, " Aufgaben waren ", state.KORREKT, " richtig und ",
                  state.FEHLER, " falsch.");
  console.DELAY(100);
}

void show_points(console::Console& console, ProgramState& state) {
  console.GOTOXY(10, 13);
  console.writeln("Bei einer Leistungskontrolle würde Deine Leistung mit "_cp850);
  console.GOTOXY(10, 15);
  // NOTE needs worked >= 1. GELOEST is at least 1 here because ask_task_count only accepts 1 to 10
  // and run_tasks counts each task into GELOEST.
  NOTE(state.KORREKT, state.GELOEST, state.ZENSUR, state.PROZENT);
  console.writeln(state.ZENSUR, " Punkten von 10 möglichen Punkten bewertet."_cp850);
  console.DELAY(500);
}

void show_question(console::Console& console, const ProgramState& state) {
  console.GOTOXY(10, 18);
  console.writeln("Na ", state.VORNAME, ". Möchtest Du noch weitere Aufgaben lösen ?"_cp850);
  console.GOTOXY(10, 20);
  console.write("Gib entweder ein  j  oder ein  n  ein ! ");
}

void measure_working_time(console::Console& console, ProgramState& state) {
  console.GETTIME(state.STUNDE, state.MINUTE, state.SEKUNDE, state.HH);
  state.ENDZEIT = seconds_of_day(state.STUNDE, state.MINUTE, state.SEKUNDE);
  state.SEKUNDENDAUER = working_seconds(state.start_steady_ms, console.steady_ms());
  // Whole minutes by truncation: 125 seconds give MINUTENDAUER 2, and shown_seconds gives the
  // remaining 5.
  state.MINUTENDAUER = static_cast<std::int32_t>(
      numbers::TRUNC(static_cast<numbers::Real>(state.SEKUNDENDAUER) / 60));
}

std::int32_t shown_seconds(const ProgramState& state) {
  // The seconds left after the whole minutes, 0 to 59, shown with two digits by show_working_time.
  return state.SEKUNDENDAUER - 60 * state.MINUTENDAUER;
}

void show_working_time(console::Console& console, const ProgramState& state) {
  console.TEXTCOLOR(console::kBlue);
  console.GOTOXY(10, 22);
  console.writeln("Arbeitszeit: ", state.MINUTENDAUER, " min ",
                  console::Padded{shown_seconds(state), 2}, " s");
}

void report(const ProgramState& state, EvaluationObserver& observer) {
  observer.evaluation_shown({.name = state.VORNAME,
                             .started = state.ANFZEIT,
                             .tasks = state.GELOEST,
                             .right = state.KORREKT,
                             .wrong = state.FEHLER,
                             .points = state.ZENSUR,
                             .working_time = state.MINUTENDAUER * 60 + shown_seconds(state),
                             .series = state.series});
}

bool answers_question(std::uint8_t key) {
  // Folding to upper case lets both j and J (and n and N) answer.
  const std::uint8_t folded = numbers::UPCASE(key);
  return folded == 'J' || folded == 'N';
}

void read_answer(console::Console& console, ProgramState& state) {
  console.expect_input(console::InputKind::kKey);
  // Any other key is read and dropped, so ABBRUCH only ever holds j, J, n or N.
  do {
    state.ABBRUCH = console.READKEY();
  } while (!answers_question(state.ABBRUCH));
  console::enter_window(console, exercise::kMainWindow);
  console::use_colours(console, exercise::kBaseColours);
}

}  // namespace

void show_evaluation(console::Console& console, ProgramState& state, EvaluationObserver* observer) {
  show_counts(console, state);
  show_points(console, state);
  show_question(console, state);
  measure_working_time(console, state);
  show_working_time(console, state);
  if (observer != nullptr) report(state, *observer);
  read_answer(console, state);
}

bool wants_another_series(const ProgramState& state) {
  // Only j or J asks for another series; n or N ends the run.
  return numbers::UPCASE(state.ABBRUCH) == 'J';
}

}  // namespace lesson
