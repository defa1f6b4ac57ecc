#include "terminal/run_in_terminal.h"

#include <termios.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/run.h"
#include "escape/renderer.h"
#include "terminal/ask_terminal.h"
#include "terminal/capabilities.h"
#include "terminal/charset.h"
#include "terminal/raw_mode.h"
#include "terminal/signals.h"
#include "terminal/terminal_platform.h"

namespace terminal {
namespace {

// Why this process cannot draw the lesson on the terminal `description`
// describes; empty when it can. A TERM without an entry is tried as a VT100.
std::string unusable_terminal(const char* term, const TerminalDescription& description) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return "prozent: braucht ein Terminal als Standardein- und -ausgabe.";
  }
  // Started without it (setsid), the program would share the keyboard with
  // the shell, and Ctrl+C would reach the shell instead.
  if (tcgetsid(STDIN_FILENO) != getsid(0)) {
    return "prozent: braucht das Terminal als steuerndes Terminal (nicht mit setsid starten).";
  }
  if (term == nullptr || *term == '\0') {
    return "prozent: braucht ein Terminal mit Cursorsteuerung (TERM ist nicht gesetzt).";
  }
  if (std::string_view(term) == "dumb" || (description.known && !description.ansi_cursor_address)) {
    std::string name(term);
    for (char& c : name) {
      if (c < 0x20 || c > 0x7E) c = '?';  // the name reaches the terminal
    }
    return "prozent: braucht ein Terminal mit Cursorsteuerung (TERM=" + name + " kann das nicht).";
  }
  return {};
}

}  // namespace

int run_in_terminal(const console::Program& program,
                    std::span<const std::uint8_t> text_attributes) {
  const char* term = std::getenv("TERM");
  const TerminalDescription description = describe_terminal(term);
  if (const std::string reason = unusable_terminal(term, description); !reason.empty()) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return console::kExitUsage;
  }
  std::setlocale(LC_CTYPE, "");
  const char* colorterm = std::getenv("COLORTERM");
  // TERM is set here (refused above when not); said again for the analyser.
  const TerminalEnvironment environment{
      term != nullptr ? term : "", colorterm != nullptr ? colorterm : "",
      std::getenv("TMUX") != nullptr, std::getenv("STY") != nullptr};
  TerminalOptions options{choose_capabilities(description, environment), locale_charset(), {}};

  SignalHandlers signals;
  const RawMode raw_mode(STDIN_FILENO, STDOUT_FILENO);
  if (!raw_mode.active()) {
    std::fprintf(stderr, "prozent: das Terminal nimmt keine Einstellungen an.\n");
    return console::kExitUsage;
  }
  // In raw mode, so that the answers are neither echoed nor held for a line.
  TerminalReply reply;
  if (worth_asking(options.terminal, environment)) {
    reply = ask_terminal(STDIN_FILENO, STDOUT_FILENO);
    options.terminal = with_answers(options.terminal, reply.answers, text_attributes);
    options.answers_owed = !reply.answers.answered;
  } else {
    options.terminal = without_answers(options.terminal, environment, text_attributes);
  }
  std::optional<TerminalPlatform> platform;
  return console::run(
      [&]() -> console::Platform& {
        platform.emplace(STDIN_FILENO, STDOUT_FILENO, options, &signals);
        platform->type_ahead(reply.typed);
        return *platform;
      },
      program, leave_raw_mode);
}

}  // namespace terminal
