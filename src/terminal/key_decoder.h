#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"

namespace terminal {

// How long a lone Escape waits for the rest of a sequence. 50 ms is Neovim's
// default 'ttimeoutlen' and FTXUI's parser timeout: short enough that Escape
// feels immediate.
inline constexpr std::uint32_t kEscapeTimeoutMs = 50;

// How long a sequence that has begun (ESC [, ESC O, a terminal's string)
// waits for its next byte. A terminal sends each key in one write, so only a
// slow or lossy link splits one; half a second covers a retransmission. The
// price: Alt+[ and Alt+O, which look like such a beginning, arrive that late.
inline constexpr std::uint32_t kSequenceTimeoutMs = 500;

// The longest string (OSC, DCS, APC, PM, SOS) taken as one: beyond it the
// bytes are keys again, so a stray introducer cannot swallow the input.
inline constexpr std::size_t kMaxStringBytes = 4096;

// Where the terminal reported its cursor, 1-based.
struct CursorReport {
  int row = 0;
  int column = 0;
  friend bool operator==(const CursorReport&, const CursorReport&) = default;
};

// Turns the terminal's input bytes (UTF-8) into PC key presses: the key's
// code page 850 character, its set-1 scan code and the modifiers. Pure: the
// caller passes the bytes as they arrive and the time that passed without any.
//
// Only presses are reported. A terminal reports no releases, and inventing an
// Alt release would make Alt+cursor keys type Alt-code digits.
//
// What the terminal sends on its own is dropped whole, never typed: mouse
// reports (X10, SGR, urxvt) and strings (OSC, DCS, APC, PM, SOS, up to BEL
// or ST), with 7-bit or 8-bit introducers alike (0x9B for ESC [, as a byte
// or as U+009B). A cursor report looks like Alt+F3 when the cursor is in row 1, so
// it counts as a report only while one is expected.
class KeyDecoder {
 public:
  // Decodes `bytes` after whatever is pending; a sequence that may still be
  // going on stays pending.
  std::vector<console::KeyEvent> feed(std::string_view bytes);

  // `idle_ms` have passed since the last byte: once that reaches
  // `timeout_ms()`, what is pending is a lone Escape, an Alt key, or dropped.
  std::vector<console::KeyEvent> idle(std::uint32_t idle_ms);

  [[nodiscard]] bool pending() const { return !pending_.empty() || in_string_; }

  // How long what is pending may wait for its next byte; none while nothing
  // is pending or a UTF-8 character waits for the rest of its bytes (it ends
  // only with a byte that cannot continue it, however late).
  [[nodiscard]] std::optional<std::uint32_t> timeout_ms() const;

  // The program asked the terminal where its cursor is: the next
  // `CSI row;column R` is that answer, not a key.
  void expect_cursor_report() { ++reports_expected_; }
  // The answer, once it came.
  std::optional<CursorReport> take_cursor_report();

 private:
  // Drops string bytes from the front of `bytes`; how many it used, and
  // whether the string is still going on.
  std::size_t skip_string(std::string_view bytes);

  std::string pending_;
  bool in_string_ = false;
  std::size_t string_length_ = 0;
  bool string_after_ascii_ = true;  // a lone 0x9C here is ST, not inside a character
  int reports_expected_ = 0;
  std::optional<CursorReport> report_;
};

}  // namespace terminal
