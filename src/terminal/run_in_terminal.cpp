#include "terminal/run_in_terminal.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "escape/renderer.h"
#include "terminal/capabilities.h"
#include "terminal/charset.h"
#include "terminal/raw_mode.h"
#include "terminal/signals.h"
#include "terminal/terminal_platform.h"

namespace terminal {
namespace {

constexpr int kNoTerminalStatus = 2;

// Why this process cannot draw the lesson on the terminal `description`
// describes; empty when it can. A TERM without an entry is tried as a VT100.
std::string unusable_terminal(const char* term, const TerminalDescription& description) {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return "prozent: braucht ein Terminal als Standardein- und -ausgabe.";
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

int run_in_terminal(const std::function<int(console::Platform&)>& program) {
  const char* term = std::getenv("TERM");
  const TerminalDescription description = describe_terminal(term);
  if (const std::string reason = unusable_terminal(term, description); !reason.empty()) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    return kNoTerminalStatus;
  }
  std::setlocale(LC_CTYPE, "");
  const char* colorterm = std::getenv("COLORTERM");
  const TerminalEnvironment environment{term, colorterm != nullptr ? colorterm : "",
                                        std::getenv("TMUX") != nullptr,
                                        std::getenv("STY") != nullptr};
  const TerminalOptions options{
      choose_capabilities(description, environment), locale_charset(), {}};

  SignalHandlers signals;
  const RawMode raw_mode(STDIN_FILENO, STDOUT_FILENO);
  if (!raw_mode.active()) {
    std::fprintf(stderr, "prozent: das Terminal nimmt keine Einstellungen an.\n");
    return kNoTerminalStatus;
  }
  try {
    TerminalPlatform platform(STDIN_FILENO, STDOUT_FILENO, options, &signals);
    const int status = program(platform);
    platform.paint();  // the last screen stays
    return status;
  } catch (const console::RunEnded& end) {
    return end.exit_status;
  } catch (const std::exception& error) {
    leave_raw_mode();
    std::fprintf(stderr, "prozent: %s\n", error.what());
    return 1;
  }
}

}  // namespace terminal
