#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"

namespace terminal {

// How long a lone Escape waits for the rest of a sequence. 50 ms is Neovim's
// default 'ttimeoutlen' and FTXUI's parser timeout: long enough for a
// sequence split by a slow link, short enough that Escape feels immediate.
inline constexpr std::uint32_t kEscapeTimeoutMs = 50;

// Turns the terminal's input bytes (UTF-8) into PC key presses: the key's
// code page 850 character, its set-1 scan code and the modifiers. Pure: the
// caller passes the bytes as they arrive and the time that passed without any.
//
// Only presses are reported. A terminal reports no releases, and inventing an
// Alt release would make Alt+cursor keys type Alt-code digits.
class KeyDecoder {
 public:
  // Decodes `bytes` after whatever is pending; a sequence that may still be
  // going on stays pending.
  std::vector<console::KeyEvent> feed(std::string_view bytes);

  // `idle_ms` have passed since the last byte: once that reaches the Escape
  // timeout, what is pending is a lone Escape, an Alt key, or dropped.
  std::vector<console::KeyEvent> idle(std::uint32_t idle_ms);

  [[nodiscard]] bool pending() const { return !pending_.empty(); }

 private:
  std::string pending_;
};

}  // namespace terminal
