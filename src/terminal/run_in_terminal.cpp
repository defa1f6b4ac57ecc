#include "terminal/run_in_terminal.h"

#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "terminal/capabilities.h"
#include "terminal/charset.h"
#include "terminal/raw_mode.h"
#include "terminal/renderer.h"
#include "terminal/signals.h"
#include "terminal/terminal_platform.h"

namespace terminal {
namespace {

constexpr int kNoTerminalStatus = 2;

// Why this process cannot draw the lesson; null when it can.
const char* unusable_terminal() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
    return "prozent: braucht ein Terminal als Standardein- und -ausgabe.";
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    return "prozent: braucht ein Terminal mit Cursorsteuerung (TERM ist nicht gesetzt).";
  }
  if (std::string_view(term) == "dumb") {
    return "prozent: braucht ein Terminal mit Cursorsteuerung (TERM=dumb kann das nicht).";
  }
  return nullptr;
}

}  // namespace

int run_in_terminal(const std::function<int(console::Platform&)>& program) {
  if (const char* reason = unusable_terminal()) {
    std::fprintf(stderr, "%s\n", reason);
    return kNoTerminalStatus;
  }
  std::setlocale(LC_CTYPE, "");
  const char* term = std::getenv("TERM");
  const char* colorterm = std::getenv("COLORTERM");
  const TerminalEnvironment environment{term, colorterm != nullptr ? colorterm : "",
                                        std::getenv("TMUX") != nullptr,
                                        std::getenv("STY") != nullptr};
  const TerminalOptions options{
      choose_capabilities(describe_terminal(term), environment), locale_charset(), {}};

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
