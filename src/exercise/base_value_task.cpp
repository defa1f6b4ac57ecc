/*
 * Runs one base-value percentage task on the console. It opens the heading, shows the
 * decimal-point hint when due, draws p and W, asks what W kg is p % of, and reads answers until
 * one is acceptable. It then judges that answer with is_right and hands over to RICHTIG or FALSCH.
 * All values pass through the shared TaskState: OPERATOR1 and OPERATOR2 hold p and W;
 * ZWISCHENDING, ANTWORT and KONTROLLE hold the last input; X and Y hold where the field opens.
 */
#include "exercise/base_value_task.h"

#include "console/cp850.h"
#include "console/panel.h"
#include "exercise/feedback.h"
#include "exercise/judging.h"
#include "exercise/operands.h"
#include "exercise/screen_layout.h"
#include "numbers/number_text.h"

namespace exercise {
namespace {

using console::operator""_cp850;  // NOLINT(misc-unused-using-decls): the literals use it

// Lines of 100000 or more are refused and asked again; negative values are not bounded here.
constexpr double kInputBound = 100000.0;
constexpr console::Area kTaskWindow = {10, 16, 70, 21};

// The hint on the decimal point stands over each of the first tasks of a
// run, then over every few: counted in tasks solved before this one.
constexpr std::int16_t kHintAlwaysBefore = 20;
constexpr std::int16_t kHintThenEvery = 5;

// For example, counts 0 to 19 always show the hint. After that, only 20, 25, 30 and so on do, and
// 23 does not.
bool hint_due(std::int16_t count) {
  return count < kHintAlwaysBefore || count % kHintThenEvery == 0;
}

void show_hint(console::Console& console) {
  console.TEXTCOLOR(console::kLightGreen);
  console.GOTOXY(3, 3);
  console.writeln("Hinweis:");
  console.GOTOXY(3, 5);
  console.writeln("Bei Dezimalbrüchen ist das K O M M A durch einen P U N K T zu ersetzen !"_cp850);
  console.DELAY(200);
  console.GOTOXY(3, 7);
  console.writeln("Runde auf zwei Stellen nach dem PUNKT !");
  console.TEXTCOLOR(console::kWhite);
}

void show_task(console::Console& console, const TaskState& state) {
  EFENSTER2(console);
  console.writeln(state.OPERATOR2, " kg sind ", state.OPERATOR1, " % von .....");
  console.GOTOXY(2, 5);
  console.write("Mein Ergebnis in kg:   ");
}

// One attempt in the field; true when the line is an acceptable number.
bool read_answer(console::Console& console, TaskState& state) {
  // Screen coordinates: from one column left of the cursor to seven right of it.
  const auto left = static_cast<std::uint8_t>(state.X + 8);
  const auto right = static_cast<std::uint8_t>(state.X + 16);
  // After "Mein Ergebnis in kg:   " at (2,5) the cursor is at X = 25, Y = 5. This opens the field
  // on screen row 20, columns 33 to 41.
  const auto row = static_cast<std::uint8_t>(state.Y + 15);
  console.WINDOW(left, row, right, row);
  console.TEXTBACKGROUND(console::kRed);
  // Clearing the one-row window paints the field red and wipes the previous attempt.
  console.CLRSCR();
  console.expect_input(console::InputKind::kDecimalNumber);
  state.ZWISCHENDING = console.readln(kLineCapacity);
  const numbers::RealConversion converted = numbers::convert_real(state.ZWISCHENDING);
  state.ANTWORT = static_cast<double>(converted.value);
  // A non-zero KONTROLLE marks a line that did not convert, whatever ANTWORT holds.
  state.KONTROLLE = static_cast<std::int16_t>(converted.error);
  return state.KONTROLLE == 0 && state.ANTWORT < kInputBound;
}

}  // namespace

void VORSPANN(console::Console& console) {
  console::open_panel(console, exercise::kMainWindow, exercise::kBaseColours);
}

void HINWEIS01(console::Console& console, const std::int16_t& count) {
  if (hint_due(count)) show_hint(console);
  console.DELAY(200);
}

void EFENSTER2(console::Console& console) {
  console::open_panel(console, kTaskWindow, {console::kWhite, console::kMagenta});
  console.GOTOXY(2, 2);
}

void EINLESEN(console::Console& console, TaskState& state) {
  // The position is taken once, before any attempt, so every retry reopens the field in the same
  // place.
  state.X = console.WHEREX();
  state.Y = console.WHEREY();
  // The only way out is an acceptable line; there is no cancel.
  while (!read_answer(console, state)) {
  }
}

TaskOutcome run_base_value_task(console::Console& console, TaskState& state) {
  VORSPANN(console);
  console.GOTOXY(5, 10);
  console.write("P R O Z E N T R E C H N U N G : ");
  HINWEIS01(console, state.GELOEST);
  // The console itself serves as the random source for both operands.
  const Operands drawn = draw_operands(console);
  state.OPERATOR1 = drawn.p;
  state.OPERATOR2 = drawn.W;
  show_task(console, state);
  // The clock starts after the question is drawn, so the hint and its pause are not timed. It
  // stops when EINLESEN accepts, before any feedback.
  const std::uint64_t asked_ms = console.steady_ms();
  EINLESEN(console, state);
  TaskOutcome outcome = {.p = state.OPERATOR1,
                         .W = state.OPERATOR2,
                         .typed = state.ZWISCHENDING,
                         .right = is_right(state.ANTWORT, state.OPERATOR1, state.OPERATOR2),
                         .answer_ms = console.steady_ms() - asked_ms};
  // RICHTIG counts the answer in KORREKT. FALSCH counts it in FEHLER and blocks until Enter.
  if (outcome.right) {
    RICHTIG(console, state);
  } else {
    FALSCH(console, state, state.OPERATOR1, state.OPERATOR2);
  }
  return outcome;
}

}  // namespace exercise
