#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace record {

// One evaluation as the record keeps it.
struct Line {
  std::uint16_t year = 0;
  std::uint16_t month = 0;
  std::uint16_t day = 0;
  std::int32_t started = 0;  // the run's start, seconds of the local day
  std::int32_t shown = 0;    // the evaluation's time, seconds of the local day
  std::string name;          // UTF-8
  std::string login;         // the system's login name, UTF-8; empty in the browser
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

// A date as 2025-09-01 and seconds of the day as 08:05:07.
std::string date_text(const Line& line);
std::string time_of_day(std::int32_t seconds);

// One column of the record: its name in the header and its field's text.
struct Column {
  std::string_view name;
  std::string (*field)(const Line& line);
};

// The record's columns, in order: a new column is a line here (and its
// value in Line and in evaluation_log.cpp). No name may read as a value in a
// spreadsheet (a German one takes "Falsch" for FALSE); the counts are the
// evaluation's, from the start of the run, and say so.
inline constexpr std::array kColumns{
    Column{"Datum", [](const Line& line) { return date_text(line); }},
    Column{"Beginn", [](const Line& line) { return time_of_day(line.started); }},
    Column{"Uhrzeit", [](const Line& line) { return time_of_day(line.shown); }},
    Column{"Vorname", [](const Line& line) { return csv_field(line.name); }},
    Column{"Anmeldename", [](const Line& line) { return csv_field(line.login); }},
    Column{"Serie", [](const Line& line) { return std::to_string(line.series); }},
    Column{"Aufgaben bisher", [](const Line& line) { return std::to_string(line.tasks); }},
    Column{"Richtige bisher", [](const Line& line) { return std::to_string(line.right); }},
    Column{"Fehler bisher", [](const Line& line) { return std::to_string(line.wrong); }},
    Column{"Punkte bisher", [](const Line& line) { return std::to_string(line.points); }},
    Column{"Arbeitszeit bisher (s)",
           [](const Line& line) { return std::to_string(line.working_time); }},
    Column{"Ausgabe", [](const Line& line) { return csv_field(line.edition); }},
    Column{"Version", [](const Line& line) { return csv_field(line.version); }},
};

namespace detail {

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

constexpr std::size_t file_start_size() {
  std::size_t size = kByteOrderMark.size() + 2;  // and CRLF
  for (const Column& column : kColumns) size += column.name.size() + 1;
  return size - 1;  // no ; after the last
}

constexpr std::array<char, file_start_size()> file_start() {
  std::array<char, file_start_size()> text{};
  std::size_t at = 0;
  const auto put = [&text, &at](std::string_view part) {
    for (const char c : part) text[at++] = c;
  };
  put(kByteOrderMark);
  for (const Column& column : kColumns) {
    if (at != kByteOrderMark.size()) put(";");
    put(column.name);
  }
  put("\r\n");
  return text;
}

inline constexpr std::array<char, file_start_size()> kFileStartText = file_start();

}  // namespace detail

// The start of a new record file, as a German spreadsheet opens it by
// double-click: a byte-order mark that says UTF-8, and the header line.
inline constexpr std::string_view kFileStart{detail::kFileStartText.data(),
                                             detail::kFileStartText.size()};

// The line with its CRLF.
std::string csv_line(const Line& line);

}  // namespace record
