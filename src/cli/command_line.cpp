/*
 * Turns the program's arguments into a Request and builds the German help and version texts for
 * the terminal and Windows editions. read_command_line walks the arguments once from the left: the
 * first help, version or error ends the walk with its own Request, while --protokoll only notes a
 * path and -- makes every later argument a non-option. Only a walk that reaches the end asks for
 * the lesson, with the option's path or else the variable's. answer then sends a request's texts
 * through the edition's TextWriter.
 */
#include "cli/command_line.h"

#include <cerrno>
#include <cstring>
#include <optional>

#include "console/printable.h"

namespace cli {
namespace {

constexpr std::string_view kAbout =
    "Formale Aufgaben zur Prozentrechnung ab Klasse 7: Grundwertaufgaben mit\n"
    "Lösungsweg zu jeder falschen Antwort und einer Bewertung am Ende.\n"
    "\n";

constexpr std::string_view kTerminalHelp =
    "Ohne Option beginnt die Lektion. Sie braucht ein Terminal von mindestens\n"
    "80 x 25 Zeichen und bittet in einem kleineren darum, es zu vergrößern.\n"
    "\n"
    "Tasten:\n"
    "  j, n      nach der Bewertung: weiterüben oder die Lektion beenden\n"
    "  Strg+C    die Lektion sofort abbrechen\n"
    "  Strg+Z    die Lektion anhalten; \"fg\" in der Shell setzt sie fort\n"
    "\n"
    "Optionen:\n"
    "  -h, --help             diese Hilfe zeigen und beenden\n"
    "  -V, --version          Namen und Version zeigen und beenden\n"
    "      --protokoll DATEI  jede Bewertung als Zeile an DATEI anhängen\n"
    "\n";

constexpr std::string_view kTerminalMore = "\nMehr dazu mit \"man prozent\".\n";

// Alt with keypad digits types the code page 850 character, a leading 0
// included, as the PC lesson did; other Windows programs read 0228 as ä.
// Only letters that the OEM code pages of German and English Windows (850,
// 437) both have: redirected, the help comes out in one of them.
constexpr std::string_view kWindowsHelp =
    "Ohne Option beginnt die Lektion im Konsolenfenster, das sie auf 80 x 25\n"
    "Zeichen stellt; in einem kleineren Fenster bittet sie darum, es zu\n"
    "vergrößern. Am Ende zeigt das Fenster wieder, was es vorher zeigte.\n"
    "\n"
    "Tasten:\n"
    "  j, n        nach der Bewertung: weiterüben oder die Lektion beenden\n"
    "  Strg+C      die Lektion sofort abbrechen, ebenso Strg+Pause oder das\n"
    "              Schließen des Fensters\n"
    "\n"
    "Umlaute kommen von den Tasten der Tastatur oder, wie am PC, mit gehaltener\n"
    "Alt-Taste und der Nummer aus Codepage 850 auf dem Ziffernblock:\n"
    "ä 132, ö 148, ü 129, ß 225, Ä 142, Ö 153, Ü 154. Auch mit einer 0 davor\n"
    "gilt Codepage 850: Alt+0228 gibt ein o mit Tilde, nicht ä wie anderswo.\n"
    "\n"
    "Optionen:\n"
    "  /?, -h, --help         diese Hilfe zeigen und beenden\n"
    "  -V, --version          Namen und Version zeigen und beenden\n"
    "      --protokoll DATEI  jede Bewertung als Zeile an DATEI anhängen\n"
    "\n";

// What both consoles say of the teacher's record and the exit statuses.
constexpr std::string_view kRecordHelp =
    "Protokoll für die Lehrkraft: aus, solange weder --protokoll (einmal) noch\n"
    "die Umgebungsvariable PROZENT_PROTOKOLL eine Datei nennt (die Option geht\n"
    "vor). Je Bewertung eine Zeile (CSV mit ; für Tabellenprogramme): Datum,\n"
    "Beginn, Uhrzeit, Vorname, Anmeldename, Serie, dann Aufgaben, Richtige,\n"
    "Fehler, Punkte und Arbeitszeit in Sekunden, jeweils seit dem Start (wie die\n"
    "Bewertung sie zeigt, nicht je Serie), Ausgabe und Version. Sonst wird\n"
    "nichts gespeichert.\n"
    "\n"
    "Exit-Status:\n"
    "  0  die Lektion ist zu Ende\n"
    "  2  falscher Aufruf, oder die Protokolldatei lässt sich nicht öffnen\n"
    "     (die Lektion beginnt dann nicht)\n"
    "  3  Ergebnisse konnten nicht ins Protokoll geschrieben werden; sie\n"
    "     stehen nach dem Ende auf der Standardfehlerausgabe\n";

constexpr std::string_view kRecordOption = "--protokoll";

// For example "unbekannte Option" and "-x" in the terminal edition give "prozent: unbekannte
// Option '-x' (siehe prozent --help)" with exit status kExitUsage; the edition only changes the
// hint.
Request usage_error(std::string_view what, std::string_view argument, Edition edition) {
  const std::string_view asking_for_help =
      edition == Edition::kWindows ? "prozent.exe /?" : "prozent --help";
  return {.run_lesson = false,
          .exit_status = console::kExitUsage,
          .output = {},
          .error = "prozent: " + std::string(what) + " '" + console::printable(argument) +
                   "' (siehe " + std::string(asking_for_help) + ")\n",
          .record_path = {}};
}

}  // namespace

// The parts come as usage line, kAbout, the edition's keys and options, then kRecordHelp; only the
// terminal edition ends with the pointer to the manual page.
std::string help_text(Edition edition) {
  if (edition == Edition::kWindows) {
    return "Aufruf: prozent.exe [OPTION]\n" + std::string(kAbout) + std::string(kWindowsHelp) +
           std::string(kRecordHelp);
  }
  return "Aufruf: prozent [OPTION]\n" + std::string(kAbout) + std::string(kTerminalHelp) +
         std::string(kRecordHelp) + std::string(kTerminalMore);
}

std::string version_text() {
  // PROZENT_VERSION must expand to a string literal, as it is joined to the others at compile
  // time.
  return "prozent " PROZENT_VERSION "\n";
}

Request read_command_line(std::span<const std::string_view> arguments,
                          std::string_view record_variable, Edition edition) {
  bool options_ended = false;
  std::optional<std::string_view> record_option;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // The one switch every Windows user tries first.
    const bool windows_help = edition == Edition::kWindows && argument == "/?";
    // A lone "-" is not an option, and after "--" nothing is; both end as unexpected arguments
    // since no plain argument is accepted, so "-- x" and even "-- --help" are errors.
    const bool option =
        !options_ended && argument.size() > 1 && (argument.starts_with('-') || windows_help);
    if (!option) return usage_error("unerwartetes Argument", argument, edition);
    // Matches "--protokoll" and "--protokoll=..." but not "--protokollx", which ends as an unknown
    // option.
    if (argument == kRecordOption || argument.starts_with(std::string(kRecordOption) + '=')) {
      // Two files (a launcher's and one typed) are a mistake to point out,
      // not a choice to make silently.
      if (record_option)
        return usage_error("nur ein --protokoll erlaubt, zweites:", argument, edition);
      // The next argument is taken as the file name whatever it looks like, so "--protokoll
      // --help" names a file called "--help".
      if (argument == kRecordOption && i + 1 < arguments.size()) {
        record_option = arguments[++i];
      } else if (argument != kRecordOption) {
        record_option = argument.substr(kRecordOption.size() + 1);
      } else {
        // A bare --protokoll at the end, like "--protokoll=", leaves an empty name that the check
        // below rejects.
        record_option = std::string_view{};
      }
      if (record_option->empty())
        return usage_error("Dateiname fehlt nach", kRecordOption, edition);
    } else if (argument == "--") {
      // A later "--" is no longer an option and is rejected as an unexpected argument.
      options_ended = true;
    } else if (argument == "--help" || argument == "-h" || windows_help) {
      return {.run_lesson = false,
              .exit_status = console::kExitSuccess,
              .output = help_text(edition),
              .error = {},
              .record_path = {}};
    } else if (argument == "--version" || argument == "-V") {
      return {.run_lesson = false,
              .exit_status = console::kExitSuccess,
              .output = version_text(),
              .error = {},
              .record_path = {}};
    } else {
      return usage_error("unbekannte Option", argument, edition);
    }
  }
  // An empty or unset variable with no option gives an empty path, which means no record.
  return {.run_lesson = true,
          .exit_status = console::kExitSuccess,
          .output = {},
          .error = {},
          .record_path = std::string(record_option.value_or(record_variable))};
}

// Skips argv[0] when there is one; argc 0 gives no arguments. The views point into argv's strings
// and live as long as they do.
std::vector<std::string_view> arguments_of(int argc, char** argv) {
  const std::span<char*> words(argv, static_cast<std::size_t>(argc));
  return {words.begin() + (words.empty() ? 0 : 1), words.end()};
}

int answer(const Request& request, const TextWriter& write_text) {
  // Standard error is not written when standard output already failed.
  if (write_text(stdout, request.output) && write_text(stderr, request.error)) {
    return request.exit_status;
  }
  // errno is reported as the failed writer left it.
  std::fprintf(stderr, "prozent: Schreibfehler: %s\n", std::strerror(errno));
  return console::kExitFailure;
}

}  // namespace cli
