#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/colours.h"

namespace terminal {

using console::Rgb;

// How long start-up waits at most for a terminal that answers nothing.
inline constexpr std::uint32_t kQueryBoundMs = 100;

// The questions put to the terminal at start-up, in one write: its
// capabilities by name (XTGETTCAP: RGB, Tc, colors), a 24-bit background
// read back (DECRQSS of the SGR, then the pen reset), colours 0 to 15 and 255
// (OSC 4), and last the primary device attributes, which every terminal
// answers after all the answers it gives to the questions before.
std::string terminal_questions();

// What the terminal's answers proved.
struct TerminalAnswers {
  bool answered = false;       // the device attributes came back
  bool direct_colour = false;  // it keeps a 24-bit colour, or names RGB or Tc
  bool indexed_256 = false;    // it has colour 255, or counts 256 colours or more
  // Colours 0 to 15 as it shows them, when it told all of them.
  std::optional<std::array<Rgb, 16>> palette;

  friend bool operator==(const TerminalAnswers&, const TerminalAnswers&) = default;
};

// Reads the terminal's answers out of its input. Pure: the caller passes the
// bytes as they arrive and the time since the questions went out. Whatever
// is no answer (keys typed meanwhile) is handed back in order, for the
// keyboard; no answer ever is. Answers with 8-bit introducers (0x90 DCS,
// 0x9D OSC, 0x9B CSI, 0x9C ST, as bytes or in UTF-8) count as the 7-bit ones.
class AnswerReader {
 public:
  // Takes the bytes after whatever is pending; returns the bytes that are no
  // answer, as far as they can tell yet.
  std::string feed(std::string_view bytes);

  // The exchange is over: the device attributes came back, or `elapsed_ms`
  // reached the bound.
  [[nodiscard]] bool done(std::uint32_t elapsed_ms) const;

  // What was held back as the possible start of an answer, once nothing
  // more is coming: a key after all.
  std::string take_rest();

  [[nodiscard]] TerminalAnswers answers() const;

 private:
  // Takes the sequence at the front of `bytes`, which begins with an
  // introducer of that length and 7-bit letter: an answer is read, anything
  // else goes on to `keys`. How many bytes it used; 0 while it is not whole.
  std::size_t take_sequence(char letter, std::size_t introducer_length, std::string_view bytes,
                            std::string& keys);
  void take_string(char introducer, std::string_view body);

  std::string pending_;
  bool dropping_ = false;    // in a string too long for any answer, up to its end
  bool after_ascii_ = true;  // in that string: a lone 0x9C next is its end
  TerminalAnswers answers_;
  std::array<std::optional<Rgb>, 16> colours_{};
};

// An X11 colour as OSC 4 reports it, "rgb:RRRR/GGGG/BBBB"
// with one to four hex digits per component, in 8 bits per component.
std::optional<Rgb> parse_x11_colour(std::string_view text);

}  // namespace terminal
