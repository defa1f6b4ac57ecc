#include "record/record.h"

#include "console/printable.h"
#include "record/csv_line.h"

namespace record {

void Record::add(std::string line) {
  kept_.push_back(std::move(line));
  retry();
}

bool Record::retry() {
  if (kept_.empty()) return true;
  std::string lines;
  for (const std::string& line : kept_) lines += line;
  if (file_.append(kFileStart, lines)) kept_.clear();
  return kept_.empty();
}

std::string refusal(const std::string& path, const std::string& reason) {
  return "prozent: Die Protokolldatei \"" + console::printable(path) +
         "\" lässt sich nicht öffnen: " + reason + '\n';
}

std::string unwritten_report(const std::string& path, const std::vector<std::string>& lines) {
  std::string report = "prozent: " + std::to_string(lines.size()) +
                       (lines.size() == 1 ? " Ergebnis konnte" : " Ergebnisse konnten") +
                       " nicht in das Protokoll \"" + console::printable(path) +
                       "\" geschrieben werden:\n";
  for (const std::string& line : lines) {
    report += line.substr(0, line.find_last_not_of("\r\n") + 1) + '\n';
  }
  return report;
}

}  // namespace record
