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
// or as U+009B). However long a string or a control sequence goes on, it is
// dropped to its end in bounded memory; only a pause of the sequence timeout
// ends it early, so a stray introducer cannot swallow the input. A cursor report looks like Alt+F3
// when the cursor is in row 1, so it counts as a report only while one is expected.
class KeyDecoder {
 public:
  // Decodes `bytes` after whatever is pending; a sequence that may still be
  // going on stays pending.
  std::vector<console::KeyEvent> feed(std::string_view bytes);

  // `idle_ms` have passed since the last byte: once that reaches
  // `timeout_ms()`, what is pending is a lone Escape, an Alt key, or dropped.
  std::vector<console::KeyEvent> idle(std::uint32_t idle_ms);

  [[nodiscard]] bool pending() const {
    return !pending_.empty() || dropping_ != Dropping::kNothing;
  }

  // How long what is pending may wait for its next byte; none while nothing
  // is pending or a UTF-8 character waits for the rest of its bytes (it ends
  // only with a byte that cannot continue it, however late).
  [[nodiscard]] std::optional<std::uint32_t> timeout_ms() const;

  // The program asked the terminal where its cursor is: the next
  // `CSI row;column R` is that answer, not a key.
  void expect_cursor_report() { ++reports_expected_; }
  // The answer, once it came.
  std::optional<CursorReport> take_cursor_report();

  // The terminal still owes answers to the start-up questions (a slow link):
  // until their last, the device attributes, an Escape waits as long as a
  // sequence for its next byte, so a late answer split after its Escape is
  // not typed. One such wait that runs out ends it: the Escape was a key.
  void expect_answers() { answers_owed_ = true; }

 private:
  // What is dropped up to its end, however long: a string, or a control
  // sequence too long for any key.
  enum class Dropping { kNothing, kString, kSequence };

  // Drop bytes from the front of `bytes`; how many they used.
  std::size_t skip_string(std::string_view bytes);
  std::size_t skip_sequence(std::string_view bytes);

  std::string pending_;
  Dropping dropping_ = Dropping::kNothing;
  bool string_after_ascii_ = true;  // a lone 0x9C here is ST, not inside a character
  int reports_expected_ = 0;
  bool answers_owed_ = false;
  std::optional<CursorReport> report_;
};

}  // namespace terminal
