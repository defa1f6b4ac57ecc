#include "cli/command_line.h"

#include <cerrno>
#include <cstring>

#include "console/utf8.h"

namespace cli {
namespace {

constexpr std::string_view kHelp =
    "Aufruf: prozent [OPTION]\n"
    "Formale Aufgaben zur Prozentrechnung ab Klasse 7: Grundwertaufgaben mit\n"
    "Lösungsweg zu jeder falschen Antwort und einer Bewertung am Ende.\n"
    "\n"
    "Ohne Option beginnt die Lektion. Sie braucht ein Terminal von mindestens\n"
    "80 x 25 Zeichen und bittet in einem kleineren darum, es zu vergrößern.\n"
    "\n"
    "Tasten:\n"
    "  j, n      nach der Bewertung: weiterüben oder die Lektion beenden\n"
    "  Strg+C    die Lektion sofort abbrechen\n"
    "  Strg+Z    die Lektion anhalten; \"fg\" in der Shell setzt sie fort\n"
    "\n"
    "Optionen:\n"
    "  -h, --help     diese Hilfe zeigen und beenden\n"
    "  -V, --version  Namen und Version zeigen und beenden\n"
    "\n"
    "Mehr dazu mit \"man prozent\".\n";

// The option as it is named in a message: control characters, C0, DEL and
// C1 alike (U+009B is CSI to a terminal that obeys 8-bit controls), would
// act on the terminal that shows it, and so might bytes that are no UTF-8.
std::string printable(std::string_view argument) {
  std::string out;
  for (std::size_t pos = 0; pos < argument.size();) {
    const console::Utf8Read read = console::read_utf8(argument.substr(pos));
    const char32_t c = read.code_point;
    if (read.status != console::Utf8Read::Status::kCharacter || c < 0x20 ||
        (c >= 0x7F && c <= 0x9F)) {
      out += '?';
    } else {
      out += argument.substr(pos, read.length);
    }
    pos += read.length;
  }
  return out;
}

Request usage_error(std::string_view what, std::string_view argument) {
  return {.run_lesson = false,
          .exit_status = kUsageError,
          .output = {},
          .error = "prozent: " + std::string(what) + " '" + printable(argument) +
                   "' (siehe prozent --help)\n"};
}

}  // namespace

std::string help_text() {
  return std::string(kHelp);
}

std::string version_text() {
  return "prozent " PROZENT_VERSION "\n";
}

Request read_command_line(std::span<const std::string_view> arguments) {
  bool options_ended = false;
  for (const std::string_view argument : arguments) {
    const bool option = !options_ended && argument.size() > 1 && argument.starts_with('-');
    if (!option) return usage_error("unerwartetes Argument", argument);
    if (argument == "--") {
      options_ended = true;
    } else if (argument == "--help" || argument == "-h") {
      return {.run_lesson = false, .exit_status = kSuccess, .output = help_text(), .error = {}};
    } else if (argument == "--version" || argument == "-V") {
      return {.run_lesson = false, .exit_status = kSuccess, .output = version_text(), .error = {}};
    } else {
      return usage_error("unbekannte Option", argument);
    }
  }
  return {.run_lesson = true, .exit_status = kSuccess, .output = {}, .error = {}};
}

std::vector<std::string_view> arguments_of(int argc, char** argv) {
  const std::span<char*> words(argv, static_cast<std::size_t>(argc));
  return {words.begin() + (words.empty() ? 0 : 1), words.end()};
}

int answer(const Request& request, const TextWriter& write_text) {
  if (write_text(stdout, request.output) && write_text(stderr, request.error)) {
    return request.exit_status;
  }
  std::fprintf(stderr, "prozent: Schreibfehler: %s\n", std::strerror(errno));
  return kWriteFailed;
}

}  // namespace cli
