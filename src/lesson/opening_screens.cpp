/*
 * Shows the title box with the exercise type and level, then reads the pupil's first name into
 * VORNAME. It greets the pupil inside a star frame, shows the tips, and waits for Enter. ask_name
 * must come before greet, because the frame's width comes from LAENGE, which ask_name sets.
 */
#include "lesson/opening_screens.h"

#include <array>
#include <string_view>

#include "console/cp850.h"
#include "console/panel.h"
#include "exercise/screen_layout.h"

namespace lesson {
namespace {

using console::operator""_cp850;  // NOLINT(misc-unused-using-decls): the literals use it

constexpr std::string_view kStarLine =
    "**************************************************************";
constexpr std::string_view kFrameLine =
    "*                                                            *";
constexpr std::string_view kTitleLine =
    "*       Formale Aufgaben zur Prozentrechnung ab Kl.7         *";

void draw_title_box(console::Console& console) {
  // Ten rows drawn at rows 2 to 11: star lines at top and bottom, the title in the third row.
  constexpr std::array<std::string_view, 10> kRows = {
      kStarLine,  kFrameLine, kTitleLine, kFrameLine, kFrameLine,
      kFrameLine, kFrameLine, kFrameLine, kFrameLine, kStarLine};
  std::uint8_t row = 2;
  for (const std::string_view text : kRows) {
    // The post-increment moves each following text one row lower.
    console.GOTOXY(10, row++);
    console.writeln(text);
    console.DELAY(100);
  }
}

void show_type_and_level(console::Console& console) {
  // Column 27, row 7 falls inside the title box drawn just before.
  console.GOTOXY(27, 7);
  console.TEXTCOLOR(console::on_light_background(console::kRed));
  console.writeln("Typ 3 - Grundwert gesucht");
  console.DELAY(1000);
  console.TEXTCOLOR(console::kLightGrey);
  console.GOTOXY(64, 24);
  console.write("Stufe 03");
}

void ask_name(console::Console& console, ProgramState& state) {
  console.TEXTCOLOR(console::kWhite);
  console.GOTOXY(10, 15);
  console.writeln("Gib bitte Deinen Vornamen ein und drücke anschließend <ENTER> !"_cp850);
  console.GOTOXY(10, 17);
  console.write("Vorname: ");
  console.expect_input(console::InputKind::kText);
  // The name is kept as read, and the greeting and the farewell print it unchanged.
  state.VORNAME = console.readln(kLineCapacity);
  state.LAENGE = static_cast<std::uint8_t>(state.VORNAME.size());
}

void draw_star_border(console::Console& console, ProgramState& state, std::uint8_t row) {
  // Draws LAENGE + 12 stars from column 6. That is the width of "* Hallo ", the name and " ! *",
  // so for "Anna" (4) the 16 stars cover columns 6 to 21, exactly above and below the greeting.
  for (state.M = 0; state.M <= state.LAENGE + 11; ++state.M) {
    console.GOTOXY(static_cast<std::uint8_t>(state.M + 6), row);
    console.writeln("*");
    console.DELAY(20);
  }
}

void greet(console::Console& console, ProgramState& state) {
  console.CLRSCR();
  draw_star_border(console, state, 4);
  console.DELAY(50);
  console.GOTOXY(6, 5);
  console.writeln("* Hallo ", state.VORNAME, " ! *");
  console.DELAY(50);
  draw_star_border(console, state, 6);
}

void show_tips(console::Console& console) {
  struct Tip {
    std::uint8_t row;
    std::string_view text;
  };
  // One tip every other row, from row 14 to row 20, each after a half-second pause.
  constexpr std::array<Tip, 4> kTips = {{
      {14, "Ich stelle Dir einige Grundaufgaben in Mathematik."},
      {16, "Mache einen sinnvollen Überschlag !"_cp850},
      {18, "Nutze den Taschenrechner !"},
      {20, "    Viel Erfolg !"},
  }};
  for (const Tip& tip : kTips) {
    console.GOTOXY(6, tip.row);
    console.DELAY(500);
    console.writeln(tip.text);
  }
}

void wait_for_enter(console::Console& console) {
  console.GOTOXY(10, 23);
  console::use_colours(console, exercise::kPromptColours);
  console.writeln(" Weiter mit <ENTER>  ");
  console.expect_input(console::InputKind::kKey);
  // The line read is thrown away; only the Enter matters.
  console.readln();
  // Restores the base colours after the prompt bar, so the next screen starts in them.
  console::use_colours(console, exercise::kBaseColours);
}

}  // namespace

void show_opening_screens(console::Console& console, ProgramState& state) {
  draw_title_box(console);
  show_type_and_level(console);
  ask_name(console, state);
  greet(console, state);
  show_tips(console);
  wait_for_enter(console);
}

}  // namespace lesson
