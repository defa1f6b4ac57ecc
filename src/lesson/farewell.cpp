/*
 * Draws the goodbye screen on magenta, with the name sliding down diagonally, then plays the tone
 * table three times and clears the screen. The counter K in the shared state is reused for both
 * loops.
 */
#include "lesson/farewell.h"

#include <array>

#include "console/cp850.h"
#include "console/panel.h"

namespace lesson {
namespace {

using console::operator""_cp850;  // NOLINT(misc-unused-using-decls): the literals use it

struct Tone {
  std::uint16_t hz;
  std::uint16_t ms;
  // The pause follows the NOSOUND; a 0 skips the extra delay.
  std::uint16_t pause_ms;  // 0: the next tone follows at once
};

constexpr std::array<Tone, 4> kToneSequence = {{
    {1000, 200, 10},
    {230, 200, 10},
    {230, 200, 10},
    {80, 300, 0},
}};

void draw_cascade(console::Console& console, ProgramState& state) {
  // Rows 4 to 20 give 17 lines, each starting four columns right of its row, so the text steps
  // down and to the right.
  for (state.K = 4; state.K <= 20; ++state.K) {
    console.GOTOXY(static_cast<std::uint8_t>(state.K + 4), static_cast<std::uint8_t>(state.K));
    console.writeln("Tschüss ,"_cp850, state.VORNAME, "  bis zum nächsten Mal."_cp850);
    console.DELAY(20);
  }
}

void play_tones(console::Console& console) {
  for (const Tone& tone : kToneSequence) {
    console.SOUND(tone.hz);
    console.DELAY(tone.ms);
    console.NOSOUND();
    if (tone.pause_ms != 0) console.DELAY(tone.pause_ms);
  }
}

}  // namespace

void say_farewell(console::Console& console, ProgramState& state) {
  console.TEXTCOLOR(console::kWhite);
  console.TEXTBACKGROUND(console::kLightMagenta);
  console.CLRSCR();
  draw_cascade(console, state);
  console.DELAY(10);
  console.writeln();
  console.writeln();
  console.TEXTCOLOR(console::kLightGrey);
  console.writeln(" Last Update: 26.09.2009");
  console.DELAY(10);
  // Three passes of the four tones: twelve sounds.
  for (state.K = 1; state.K <= 3; ++state.K) play_tones(console);
  console.CLRSCR();
}

}  // namespace lesson
