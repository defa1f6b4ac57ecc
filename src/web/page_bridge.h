#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "console/cell_grid.h"

// The page reads the cells as bytes, two to a cell (character, attribute),
// row by row.
static_assert(std::is_standard_layout_v<console::Cell> && sizeof(console::Cell) == 2 &&
              offsetof(console::Cell, character) == 0 && offsetof(console::Cell, attribute) == 1);

// The page's side of the browser console (page/bridge.js). The waiting calls
// suspend the program until the page's promise settles (Asyncify); the
// browser runs its event loop meanwhile.
extern "C" {

// Shows 80 x 25 cells (character, attribute) and the cursor.
void prozent_paint(const console::Cell* cells, int cursor_x, int cursor_y);
// Row y (80 cells) that the program wrote and covered again before any
// frame showed it, for the page's screen reader.
void prozent_unseen_row(const console::Cell* cells, int y);
// Takes the oldest queued key: fills code point, scan code and flags and
// returns 1, or returns 0 when none is queued.
int prozent_take_key(std::int32_t* out);
// What the program reads next: "text", "whole-number", "decimal-number" or
// "key", so the page can offer a keyboard that suits it.
void prozent_expect_input(const char* kind);
// Whether a key is queued (1) or not (0); takes nothing.
int prozent_key_queued();
// Suspends until a key is queued; returns 1 when it did wait, 0 when a key
// was queued already (then the browser has had no turn).
int prozent_wait_for_key();
// Suspends until the page's clock (milliseconds) reaches `deadline`.
void prozent_wait_until(double deadline);
// The page's monotonic clock in milliseconds.
double prozent_now();
// Milliseconds since the epoch, by the system's clock.
double prozent_epoch_ms();
// Local time of day: hour, minute, second, millisecond; then the date:
// year, month (1 to 12), day.
void prozent_local_time(std::int32_t* out);
void prozent_beep();
// Lets the browser run its event loop once (input, rendering) before the
// program goes on with keys that are already queued.
void prozent_give_turn();
// The run ended with `status`; suspends until the pupil starts again.
void prozent_run_ended(int status);
// Whether the page keeps the teacher's record (?protokoll in its address).
int prozent_record_wanted();
// Keeps whole lines of the record (UTF-8), after `start` when none are kept
// yet; 0 when the browser refuses them.
int prozent_record_append(const char* start, int start_length, const char* lines, int lines_length);
// For the learning platform the page runs in (dropped outside one). One task
// of the series just evaluated: the run's task number, p, W, the
// answer as typed, the correct answer and the range of answers judged right
// (UTF-8 texts), whether it was right (1) and how long the answer took.
void prozent_gradebook_task(int number, int p, int W, const char* typed, const char* correct,
                            const char* lowest_right, const char* highest_right, int right,
                            double answer_ms);
// The evaluation on screen, after its tasks: the counts, the points of 10
// and the working time in seconds.
void prozent_gradebook_score(int tasks, int right, int wrong, int points, int working_time);
}

namespace web {

// Bits of the flags a page key carries.
namespace key_flag {
inline constexpr std::int32_t kShift = 1;
inline constexpr std::int32_t kCtrl = 2;
inline constexpr std::int32_t kLeftAlt = 4;
inline constexpr std::int32_t kRightAlt = 8;
inline constexpr std::int32_t kEnhanced = 16;
inline constexpr std::int32_t kReleased = 32;
}  // namespace key_flag

}  // namespace web
