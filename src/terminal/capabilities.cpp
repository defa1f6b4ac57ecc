/*
 * Turns a terminal's terminfo entry and its environment into the capabilities the renderer draws
 * with. describe_terminal reads the entry in a forked child through output_of_child, so a library
 * crash loses only the answer, and the child sends the TerminalDescription back as raw bytes.
 * choose_capabilities maps that description and the environment to escape::TerminalCapabilities.
 * worth_asking then decides whether to query the terminal, and with_answers or without_answers
 * settles the colour mode and fits the PC colours to the attributes. All of these share
 * in_gnu_screen as their one test for GNU screen.
 */
#include "terminal/capabilities.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "escape/palette_fit.h"
#include "terminal/child_process.h"

// term.h defines a macro for every capability name: it comes last.
#include <term.h>

namespace terminal {
namespace {

// tigetflag gives -1 for a name that is not a boolean capability and 0 when the flag is absent, so
// only a positive value means set.
bool has_flag(const char* name) {
  return tigetflag(name) > 0;
}

bool has_string(const char* name) {
  const char* value = tigetstr(name);
  // NOLINTNEXTLINE(performance-no-int-to-ptr): tigetstr's "not a string" is (char*)-1
  return value != nullptr && value != reinterpret_cast<const char*>(-1);
}

// Whether `cup` moves the cursor with CSI row;column H, the sequence every
// frame is drawn with; the 8-bit CSI counts, as such a terminal also takes
// the 7-bit one. Delays ($<5>) are for tputs, not the terminal.
bool ansi_cursor_address() {
  const char* cup = tigetstr("cup");
  // NOLINTNEXTLINE(performance-no-int-to-ptr): tigetstr's "not a string" is (char*)-1
  if (cup == nullptr || cup == reinterpret_cast<const char*>(-1)) return false;
  // Row 4 and column 9 count from zero; an ANSI cup adds one to each with %i, which gives the 5;10
  // compared below.
  const char* moved = tiparm(cup, 4, 9);
  if (moved == nullptr) return false;
  std::string sequence;
  // Keeps only the text outside each $<...> delay, so ESC [5;10H$<5> becomes ESC [5;10H; a $< with
  // no closing > drops everything after it.
  for (std::string_view rest = moved; !rest.empty();) {
    const std::size_t delay = rest.find("$<");
    sequence += rest.substr(0, delay);
    if (delay == std::string_view::npos) break;
    const std::size_t end = rest.find('>', delay);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return sequence == "\x1b[5;10H" || sequence ==
                                         "\x9b"
                                         "5;10H";
}

escape::ColourMode colour_mode(const TerminalDescription& description,
                               const TerminalEnvironment& environment) {
  const bool gnu_screen = in_gnu_screen(environment);
  const bool promised = environment.colorterm == "truecolor" || environment.colorterm == "24bit";
  // The entry's RGB or Tc is believed anywhere, but COLORTERM only outside GNU screen.
  if (description.direct_colour || (promised && !gnu_screen))
    return escape::ColourMode::kTrueColour;
  if (!description.known) return escape::ColourMode::kAnsi16;
  // For a known entry, 256 or more colours gives 256, 16 to 255 gives 16, and fewer, including an
  // absent `colors` read as 0, gives 8.
  if (description.colours >= 256) return escape::ColourMode::kIndexed256;
  if (description.colours >= 16) return escape::ColourMode::kAnsi16;
  return escape::ColourMode::kAnsi8;
}

TerminalDescription read_description(const char* term) {
  TerminalDescription description;
  int status = 0;
  // An empty name would make setupterm read TERM instead.
  if (term == nullptr || *term == '\0' || setupterm(term, -1, &status) != 0) return description;
  description.known = true;
  // tigetnum gives a negative value for an absent or non-numeric capability; max turns that into
  // 0.
  description.colours = std::max(tigetnum("colors"), 0);
  description.back_colour_erase = has_flag("bce");
  description.erase_characters = has_string("ech");
  description.column_row_moves = has_string("hpa") && has_string("vpa");
  // RGB may be a flag, a number or a string; Tc is tmux's flag for the same.
  description.direct_colour =
      has_flag("RGB") || tigetnum("RGB") > 0 || has_string("RGB") || has_flag("Tc");
  description.ansi_cursor_address = ansi_cursor_address();
  del_curterm(cur_term);
  return description;
}

}  // namespace

bool in_gnu_screen(const TerminalEnvironment& environment) {
  // For example, TERM=screen-256color with TMUX set is tmux and not screen, while STY set means
  // screen whatever TERM says.
  return environment.inside_screen ||
         (environment.term.starts_with("screen") && !environment.inside_tmux);
}

TerminalDescription describe_terminal(const char* term) {
  static_assert(std::is_trivially_copyable_v<TerminalDescription>);
  // The child copies the struct's bytes into a string; the static_assert makes that byte copy
  // valid, and parent and child agree on the layout because they are the same program.
  const auto bytes = output_of_child([term] {
    const TerminalDescription read = read_description(term);
    std::string out(sizeof read, '\0');
    std::memcpy(out.data(), &read, sizeof read);
    return out;
  });
  TerminalDescription description;
  // A child that crashed, failed or wrote a short answer leaves the default description, whose
  // known is false.
  if (bytes && bytes->size() == sizeof description) {
    std::memcpy(&description, bytes->data(), sizeof description);
  }
  return description;
}

escape::TerminalCapabilities choose_capabilities(const TerminalDescription& description,
                                                 const TerminalEnvironment& environment) {
  escape::TerminalCapabilities capabilities;
  capabilities.colours = colour_mode(description, environment);
  capabilities.erase_characters = description.erase_characters;
  capabilities.erase_in_colour =
      description.erase_characters && description.back_colour_erase && !in_gnu_screen(environment);
  capabilities.column_row_moves = description.column_row_moves;
  return capabilities;
}

bool worth_asking(const escape::TerminalCapabilities& described,
                  const TerminalEnvironment& environment) {
  return !in_gnu_screen(environment) && !environment.term.starts_with("linux") &&
         described.colours != escape::ColourMode::kTrueColour;
}

escape::TerminalCapabilities with_answers(const escape::TerminalCapabilities& described,
                                          const TerminalAnswers& answers,
                                          std::span<const std::uint8_t> attributes) {
  escape::TerminalCapabilities capabilities = described;
  // A description that already promises 24-bit colour is returned as it is, with no fitting.
  if (described.colours == escape::ColourMode::kTrueColour) return capabilities;
  if (answers.direct_colour) {
    capabilities.colours = escape::ColourMode::kTrueColour;
  } else if (answers.indexed_256 || described.colours == escape::ColourMode::kIndexed256) {
    capabilities.colours = escape::ColourMode::kIndexed256;
    capabilities.indexed = escape::fit_indexed_colours(attributes);
  } else if (answers.palette) {
    capabilities.colours = escape::ColourMode::kAnsi16;
    capabilities.ansi = escape::fit_ansi_colours(attributes, *answers.palette);
  } else {
    capabilities.ansi = escape::fit_ansi_colours_for_any_palette(attributes, described.colours);
  }
  return capabilities;
}

escape::TerminalCapabilities without_answers(const escape::TerminalCapabilities& described,
                                             const TerminalEnvironment& environment,
                                             std::span<const std::uint8_t> attributes) {
  // The Linux console outside screen keeps its described capabilities unfitted; any other terminal
  // goes through with_answers with empty answers, so only its description picks the branch.
  if (environment.term.starts_with("linux") && !in_gnu_screen(environment)) return described;
  return with_answers(described, {}, attributes);
}

}  // namespace terminal
