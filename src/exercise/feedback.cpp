/*
 * Gives feedback after one task. RICHTIG praises the learner by name, adds to KORREKT and, after a
 * pause, clears the main window in the base colours. FALSCH adds to FEHLER and shows the
 * derivation of G = W * 100% / p with the value. It then sounds a tone, draws a slow star row and
 * waits for Enter on a grey prompt line. The steps of FALSCH run in that fixed order, each opening
 * its own window.
 */
#include "exercise/feedback.h"

#include <string>

#include "console/cp850.h"
#include "console/panel.h"
#include "exercise/judging.h"
#include "exercise/screen_layout.h"

namespace exercise {
namespace {

using console::operator""_cp850;  // NOLINT(misc-unused-using-decls): the literals use it

constexpr console::Area kResultWindow = {10, 10, 70, 14};
constexpr console::Area kSolutionWindow = {4, 3, 76, 24};

void show_wrong_message(console::Console& console, TaskState& state) {
  console::open_panel(console, exercise::kMainWindow,
                      {console::on_light_background(console::kWhite), console::kRed});
  console.GOTOXY(5, 5);
  console.writeln("Schade ", state.VORNAME, ". Dein Ergebnis ist leider falsch.");
  ++state.FEHLER;
  console::open_panel(console, kResultWindow, {console::kLightGreen, console::kBlue});
  console.GOTOXY(2, 2);
  console.writeln("Das richtige Ergebnis lautet: ");
  console.GOTOXY(2, 4);
}

void show_worked_solution(console::Console& console, std::int32_t p, std::int32_t W) {
  // Uses the same expected_base_value as is_right, so the value shown is the one the answer was
  // judged against.
  const numbers::Real G = expected_base_value(p, W);
  console.CLRSCR();
  console::open_panel(console, kSolutionWindow, {console::kYellow, console::kBlue});
  console.writeln(" ");
  console.writeln(" gegeben:             p = ", p, " %                gesucht: G");
  console.writeln("                      W = ", W, " kg");
  console.writeln();
  console.writeln(" Lösung: (1)          W    p  "_cp850);
  console.writeln("                      - = ---       | über Kreuz multiplizieren"_cp850);
  console.writeln("                      G   100%");
  console.writeln();
  console.writeln("         (2)      G * p = W * 100%  | : p");
  console.writeln();
  console.writeln("                          W * 100% ");
  console.writeln("         (3)          G = ---------");
  console.writeln("                            p");
  console.writeln();
  // The padding of 28 and 31 spaces sets W above and p below the fraction bar of step (4).
  console.writeln(std::string(28, ' '), W, " kg * 100%  ");
  console.writeln("         (4)          G = -----------------");
  console.writeln(std::string(31, ' '), p, " %");
  console.writeln();
  console.writeln("         (5)          G = ", console::Fixed{G, 2, 2}, " kg              [",
                  console::Fixed{G, 11, 8}, "]");
  console.writeln("                      ================");
}

void draw_star_row(console::Console& console, TaskState& state) {
  console.SOUND(4000);
  console.DELAY(50);
  console.NOSOUND();
  console.TEXTCOLOR(console::kCyan);
  console.GOTOXY(7, 21);
  // Z doubles as the loop counter. Its 61 stars run from column 7 to 67 of the main window, with a
  // delay of 88 before each.
  for (state.Z = 1; state.Z <= 61; ++state.Z) {
    console.DELAY(88);
    console.write("*");
  }
  console.DELAY(100);
  console.DELAY(1000);
}

void wait_at_prompt_line(console::Console& console) {
  console.WINDOW(10, 24, 70, 24);
  console::use_colours(console, exercise::kPromptColours);
  console.writeln(" Drücke bitte die <ENTER> - Taste um die Übung fortzusetzen ! "_cp850);
  console.expect_input(console::InputKind::kKey);
  // Any line ended by Enter continues; what was typed is discarded.
  console.readln();
  // The base colours are restored before clearing, so the prompt line is wiped in cyan rather than
  // grey.
  console::use_colours(console, exercise::kBaseColours);
  console.CLRSCR();
}

}  // namespace

void RICHTIG(console::Console& console, TaskState& state) {
  console::open_panel(console, exercise::kMainWindow, {console::kWhite, console::kGreen});
  console.GOTOXY(10, 15);
  console.writeln("Alles klar, ", state.VORNAME, ". Deine Lösung ist richtig."_cp850);
  ++state.KORREKT;
  console.DELAY(800);
  // Switching colours before CLRSCR leaves the main window cleared in the cyan ground for the next
  // task.
  console::use_colours(console, exercise::kBaseColours);
  console.CLRSCR();
}

void FALSCH(console::Console& console, TaskState& state, std::int32_t p, std::int32_t W) {
  show_wrong_message(console, state);
  show_worked_solution(console, p, W);
  draw_star_row(console, state);
  wait_at_prompt_line(console);
}

}  // namespace exercise
