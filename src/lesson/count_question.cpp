#include "lesson/count_question.h"

#include <cstdint>

#include "console/cp850.h"
#include "console/panel.h"
#include "exercise/screen_layout.h"
#include "numbers/number_text.h"

namespace lesson {
namespace {

using console::operator""_cp850;  // NOLINT(misc-unused-using-decls): the literals use it

constexpr std::int32_t kMaxTasks = 10;

void draw_question(console::Console& console, const ProgramState& state) {
  console.CLRSCR();
  console.GOTOXY(6, 8);
  console.write("Na, ", state.VORNAME, " !");
  console.GOTOXY(6, 16);
  console.write("Wieviel Aufgaben möchtest Du lösen ?  "_cp850);
  console.GOTOXY(10, 23);
  console::use_colours(console, exercise::kPromptColours);
  console.writeln(" Max. 10 Aufgaben - Weiter mit <ENTER> ");
  console::use_colours(console, exercise::kBaseColours);
}

// Asks in place until the text is a whole number; returns its 32-bit value.
std::int32_t read_whole_number(console::Console& console, ProgramState& state) {
  for (;;) {
    console.GOTOXY(45, 16);
    console.expect_input(console::InputKind::kWholeNumber);
    state.ZWISCHENDING = console.readln(kLineCapacity);
    const numbers::IntConversion converted = numbers::convert_integer(state.ZWISCHENDING, 2);
    state.KONTROLLE = static_cast<std::int16_t>(converted.error);
    if (state.KONTROLLE == 0) return converted.value;
  }
}

}  // namespace

void ask_task_count(console::Console& console, ProgramState& state) {
  for (;;) {
    draw_question(console, state);
    // Checked before narrowing, so that 65537 is no count of 1.
    const std::int32_t count = read_whole_number(console, state);
    if (count >= 1 && count <= kMaxTasks) {
      state.ANZAHL = static_cast<std::int16_t>(count);
      return;
    }
  }
}

}  // namespace lesson
