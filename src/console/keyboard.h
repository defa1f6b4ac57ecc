#pragma once

#include <array>
#include <cstdint>

#include "console/platform.h"

namespace console {

// Turns the platform's key events into keys: a plain key as its character,
// a special key as 0 followed by its code.
class Keyboard {
 public:
  explicit Keyboard(Platform& platform);

  // Waits (blocked on the platform, never spinning) for a key; no echo.
  std::uint8_t READKEY();
  // Whether a key is ready; consumes events that yield none; never waits.
  bool KEYPRESSED();

  std::uint8_t SCANCODE = 0;
  bool SPECIALKEY = false;
  bool DOINGNUMCHARS = false;
  std::uint8_t DOINGNUMCODE = 0;

 private:
  // Applies one event; true when it made a key ready.
  bool decode(const KeyEvent& event);
  bool release(const KeyEvent& event);
  bool make_ready(std::uint8_t code, bool special);

  Platform& platform_;
};

// Codes of the keypad block's keys (scan codes 71 to 83) with Ctrl held.
inline constexpr std::array<std::uint8_t, 13> CTRLKEYPADKEYS = {119, 141, 132, 142, 115, 143, 116,
                                                                78,  117, 145, 118, 146, 147};

// The code of a special key: its scan code changed by Alt, Ctrl and Shift.
std::uint8_t REMAPSCANCODE(const KeyEvent& event);

}  // namespace console
