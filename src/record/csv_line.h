#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace record {

// The start of a new record file, as a German spreadsheet opens it by
// double-click: a byte-order mark that says UTF-8, and the header line.
inline constexpr std::string_view kFileStart =
    "\xEF\xBB\xBF"
    "Datum;Beginn;Uhrzeit;Vorname;Serie;Aufgaben;Richtig;Falsch;Punkte;Arbeitszeit;Ausgabe;"
    "Version\r\n";

// One evaluation as the record keeps it.
struct Line {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  std::int32_t started = 0;  // the run's start, seconds of the local day
  std::int32_t shown = 0;    // the evaluation's time, seconds of the local day
  std::string name;          // UTF-8
  std::int32_t series = 0;
  std::int32_t tasks = 0;
  std::int32_t right = 0;
  std::int32_t wrong = 0;
  std::int32_t points = 0;
  std::int32_t working_time = 0;  // seconds
  std::string edition;
  std::string version;
};

// A text as one field: control characters dropped, a leading ' before
// what a spreadsheet would take for a formula, quoted where it holds ; or ".
std::string csv_field(std::string_view utf8);

// The line with its CRLF.
std::string csv_line(const Line& line);

}  // namespace record
