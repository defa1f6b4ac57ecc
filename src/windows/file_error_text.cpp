/*
 * Turns a system error code into a German sentence for the user by a linear search of a fixed
 * table of code and text pairs. Where Windows gives different codes for what is one trouble to the
 * user, the codes share a text. A code missing from the table yields a plain sentence with its
 * decimal number.
 */
#include "windows/file_error_text.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace windows {
namespace {

// A quota full on NTFS; mingw-w64's headers lack the name.
constexpr DWORD kDiskQuotaExceeded = 1295;

// The search stops at the first match, so a code listed twice would only ever give its first text.
constexpr std::array<std::pair<DWORD, std::string_view>, 20> kTexts{{
    {ERROR_PATH_NOT_FOUND, "Das Verzeichnis gibt es nicht."},
    {ERROR_FILE_NOT_FOUND, "Das Verzeichnis gibt es nicht."},
    {ERROR_INVALID_DRIVE, "Das Laufwerk gibt es nicht."},
    {ERROR_NOT_READY, "Das Laufwerk ist nicht bereit."},
    {ERROR_BAD_NETPATH, "Die Netzwerkfreigabe ist nicht erreichbar."},
    {ERROR_BAD_NET_NAME, "Die Netzwerkfreigabe ist nicht erreichbar."},
    {ERROR_NETNAME_DELETED, "Die Netzwerkfreigabe ist nicht mehr erreichbar."},
    {ERROR_INVALID_NAME, "Der Pfad enthält Zeichen, die kein Dateiname haben darf."},
    {ERROR_DIRECTORY, "Der Verzeichnisname ist ungültig."},
    {ERROR_FILENAME_EXCED_RANGE, "Der Pfad oder ein Name darin ist zu lang."},
    // Windows says the same of a folder where a file was asked for.
    {ERROR_ACCESS_DENIED, "Keine Berechtigung zum Schreiben, oder es ist ein Verzeichnis."},
    {ERROR_SHARING_VIOLATION, "Ein anderes Programm hält die Datei geöffnet."},
    {ERROR_LOCK_VIOLATION, "Ein anderes Programm hält die Datei gesperrt."},
    {ERROR_WRITE_PROTECT, "Der Datenträger ist schreibgeschützt."},
    {ERROR_DISK_FULL, "Kein Platz mehr auf dem Datenträger."},
    {ERROR_HANDLE_DISK_FULL, "Kein Platz mehr auf dem Datenträger."},
    {kDiskQuotaExceeded, "Der erlaubte Speicherplatz (Kontingent) ist aufgebraucht."},
    {ERROR_NOT_SUPPORTED, "Das ist keine gewöhnliche Datei."},
    {ERROR_TOO_MANY_OPEN_FILES, "Zu viele offene Dateien."},
    {ERROR_CANT_RESOLVE_FILENAME, "Zu viele Verknüpfungen im Pfad."},
}};

}  // namespace

std::string file_error_text(DWORD error) {
  const auto* found = std::find_if(kTexts.begin(), kTexts.end(),
                                   [error](const auto& entry) { return entry.first == error; });
  if (found != kTexts.end()) return std::string(found->second);
  // An unlisted code such as 87 gives "Systemfehler 87."
  return "Systemfehler " + std::to_string(error) + ".";
}

}  // namespace windows
