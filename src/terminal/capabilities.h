#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "escape/capabilities.h"
#include "terminal/terminal_query.h"

namespace terminal {

// What the terminfo entry of a terminal says, as far as drawing needs it.
struct TerminalDescription {
  bool known = false;                // the database has an entry for the name
  int colours = 0;                   // `colors`; 0 when absent
  bool back_colour_erase = false;    // `bce`: erasing fills with the current background
  bool erase_characters = false;     // `ech`: CSI n X
  bool column_row_moves = false;     // `hpa` and `vpa`: CSI n G and CSI n d
  bool direct_colour = false;        // `RGB` or `Tc`: 24-bit SGR
  bool ansi_cursor_address = false;  // `cup` is CSI row;column H, as the renderer moves

  friend bool operator==(const TerminalDescription&, const TerminalDescription&) = default;
};

// Looks the terminal up in the terminfo database; `known` is false when it
// has no entry (or there is no database), or when reading the entry crashed
// the library (a corrupt compiled entry): that is read in a child process.
TerminalDescription describe_terminal(const char* term);

// The environment variables that tell more about the terminal.
struct TerminalEnvironment {
  std::string_view term;       // TERM
  std::string_view colorterm;  // COLORTERM: "truecolor" or "24bit" promises 24-bit colour
  bool inside_tmux = false;    // TMUX is set: a screen* TERM there is tmux
  bool inside_screen = false;  // STY is set: GNU screen is on the way out
};

// GNU screen is on the way out: STY is set, or a screen* TERM outside tmux.
bool in_gnu_screen(const TerminalEnvironment& environment);

// The capabilities to draw with. A terminal without an entry is taken as a
// plain VT100 with the 16 ANSI colours. COLORTERM is not trusted in or
// under GNU screen, which passes it on but cannot show 24-bit colour, and
// neither is `bce`: screen erases in the default colours unless told
// otherwise.
escape::TerminalCapabilities choose_capabilities(const TerminalDescription& description,
                                                 const TerminalEnvironment& environment);

// Whether to put the questions to the terminal at all. Not to GNU screen,
// which would pass a DCS through to the terminal outside as text, nor to
// the Linux console, whose colours are the PC's already, nor to one whose
// description promises 24-bit colour.
bool worth_asking(const escape::TerminalCapabilities& described,
                  const TerminalEnvironment& environment);

// The best colours the terminal's answers prove, over those its description
// gave: 24-bit, else xterm's 256, else its own 16 colours, each PC colour sent
// as the one that keeps the `attributes` (text on background) readable. The
// description's, fitted as `without_answers` fits them, when it answered
// nothing more.
escape::TerminalCapabilities with_answers(const escape::TerminalCapabilities& described,
                                          const TerminalAnswers& answers,
                                          std::span<const std::uint8_t> attributes);

// The colours of a terminal that was not asked or told nothing: xterm's 256
// fitted to keep the `attributes` readable; 8 or 16 colours of a palette
// unknown fitted to keep them readable on every palette terminals ship. The
// Linux console's own, whose palette is the PC's.
escape::TerminalCapabilities without_answers(const escape::TerminalCapabilities& described,
                                             const TerminalEnvironment& environment,
                                             std::span<const std::uint8_t> attributes);

}  // namespace terminal
