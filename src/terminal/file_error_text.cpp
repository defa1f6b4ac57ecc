/*
 * Maps an errno value to a German sentence for the user by a linear search of a fixed table. Any
 * value the table lacks falls back to its number and the system's strerror text.
 */
#include "terminal/file_error_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <utility>

namespace terminal {
namespace {

// EACCES and EPERM share one sentence; find_if takes the first entry whose value matches, so a
// value listed twice always gets the earlier entry's text.
constexpr std::array<std::pair<int, std::string_view>, 21> kTexts{{
    {ENOENT, "Das Verzeichnis gibt es nicht."},
    {ENOTDIR, "Ein Teil des Pfads ist eine Datei, kein Verzeichnis."},
    {EACCES, "Keine Berechtigung zum Schreiben."},
    {EPERM, "Keine Berechtigung zum Schreiben."},
    {EISDIR, "Das ist ein Verzeichnis."},
    {ENXIO, "Das ist keine gewöhnliche Datei."},
    {EROFS, "Das Dateisystem ist schreibgeschützt."},
    {ENOSPC, "Kein Platz mehr auf dem Datenträger."},
    {EDQUOT, "Der erlaubte Speicherplatz (Quota) ist aufgebraucht."},
    {EFBIG, "Die Datei ist zu groß geworden."},
    {ENAMETOOLONG, "Der Pfad oder ein Name darin ist zu lang."},
    {ELOOP, "Das ist eine symbolische Verknüpfung."},
    {EMFILE, "Zu viele offene Dateien."},
    {ENFILE, "Zu viele offene Dateien im System."},
    {EIO, "Lese- oder Schreibfehler des Datenträgers."},
    {ESTALE, "Die Netzwerkfreigabe ist nicht mehr erreichbar."},
    {ETIMEDOUT, "Die Netzwerkfreigabe antwortet nicht."},
    {EHOSTUNREACH, "Der Server der Freigabe ist nicht erreichbar."},
    {ENOLCK, "Die Datei lässt sich nicht sperren (die Freigabe kennt keine Sperren)."},
    {EAGAIN, "Ein anderes Programm hält die Datei gesperrt."},
    {ETXTBSY, "Die Datei ist gerade in Benutzung."},
}};

}  // namespace

std::string file_error_text(int error) {
  const auto* found = std::find_if(kTexts.begin(), kTexts.end(),
                                   [error](const auto& entry) { return entry.first == error; });
  if (found != kTexts.end()) return std::string(found->second);
  // The fallback reads as Systemfehler, the number, then strerror's text in parentheses; that text
  // comes from the C library, so its language follows the locale rather than this table.
  return "Systemfehler " + std::to_string(error) + " (" + std::strerror(error) + ").";
}

}  // namespace terminal
