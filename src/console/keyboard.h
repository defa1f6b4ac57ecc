#pragma once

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

}  // namespace console
