/*
 * Keeps the run's unwritten lines and hands them to the RecordFile in one append. It also builds
 * the German texts for a refused file or for lines still unwritten, and the paths where leftover
 * lines are put aside.
 */
#include "record/record.h"

#include <cstdint>
#include <string_view>

#include "console/printable.h"
#include "record/csv_line.h"

namespace record {

void Record::add(std::string line) {
  keep(std::move(line));
  retry();
}

bool Record::retry() {
  if (kept_.empty()) return true;
  std::string lines;
  // All kept lines go in one append, so a line never reaches the file ahead of an older one. They
  // are cleared only when the append reports that all of it was written.
  for (const std::string& line : kept_) lines += line;
  if (file_.append(kFileStart, lines)) kept_.clear();
  return kept_.empty();
}

std::string Record::write_aside() const {
  // The header goes first, so the aside file opens like a record.
  std::string text(kFileStart);
  for (const std::string& line : kept_) text += line;
  return file_.write_aside(text);
}

std::vector<std::string> aside_paths(const std::string& record_path, const std::string& home,
                                     std::uint64_t process) {
#ifdef _WIN32
  constexpr std::string_view kSeparators = "\\/";
#else
  constexpr std::string_view kSeparators = "/";
#endif
  const std::size_t separator = record_path.find_last_of(kSeparators);
  const std::size_t name_at = separator == std::string::npos ? 0 : separator + 1;
  const std::size_t dot = record_path.find_last_of('.');
  // A dot ends the stem only inside the file name: /share/klasse.csv with process 7 gives
  // /share/klasse-nicht-geschrieben-7.csv, and /a.b/rec gives /a.b/rec-nicht-geschrieben-7.csv.
  const std::size_t stem_end = dot != std::string::npos && dot > name_at ? dot : record_path.size();
  const std::string tail = "-nicht-geschrieben-" + std::to_string(process) + ".csv";
  std::vector<std::string> paths{record_path.substr(0, stem_end) + tail};
  if (!home.empty()) paths.push_back(home + '/' + "prozent" + tail);
  return paths;
}

std::string refusal(const std::string& path, const std::string& reason) {
  return "prozent: Die Protokolldatei \"" + console::printable(path) +
         "\" lässt sich nicht öffnen: " + reason + '\n';
}

std::string unwritten_report(const std::string& path, const std::vector<std::string>& lines,
                             const std::string& aside) {
  std::string report = "prozent: " + std::to_string(lines.size()) +
                       (lines.size() == 1 ? " Ergebnis konnte" : " Ergebnisse konnten") +
                       " nicht in das Protokoll \"" + console::printable(path) +
                       "\" geschrieben werden:\n";
  for (const std::string& line : lines) {
    // The line end is cut off and a plain newline added; a line of only CR and LF becomes empty.
    report += line.substr(0, line.find_last_not_of("\r\n") + 1) + '\n';
  }
  if (!aside.empty()) {
    report += "prozent: Sie stehen auch in der Datei \"" + console::printable(aside) + "\".\n";
  }
  return report;
}

}  // namespace record
