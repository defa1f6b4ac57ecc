/*
 * Builds the record's text: each Line becomes one row by running the columns of kColumns in order
 * and joining their fields with semicolons. Text fields go through csv_field, which drops
 * controls, guards formula-like starts and quotes where needed. Dates and times are zero-padded by
 * snprintf.
 */
#include "record/csv_line.h"

#include <array>
#include <cstdio>

namespace record {
namespace {

// C0 controls, DEL, and the C1 controls as UTF-8 encodes them (C2 80 to C2 9F).
std::string without_controls(std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (byte < 0x20 || byte == 0x7F) continue;
    // A C2 byte that is the last byte has no follower to test, so it is kept as it stands.
    if (byte == 0xC2 && i + 1 < utf8.size()) {
      const auto next = static_cast<unsigned char>(utf8[i + 1]);
      if (next >= 0x80 && next <= 0x9F) {
        ++i;
        continue;
      }
    }
    out += utf8[i];
  }
  return out;
}

bool reads_as_formula(std::string_view field) {
  // Tab and carriage return are gone with the controls already.
  return !field.empty() && std::string_view("=+-@").find(field.front()) != std::string_view::npos;
}

std::string two_digits(std::int32_t value) {
  std::array<char, 12> text{};
  std::snprintf(text.data(), text.size(), "%02d", static_cast<int>(value));
  return text.data();
}

}  // namespace

std::string csv_field(std::string_view utf8) {
  std::string field = without_controls(utf8);
  // The test comes after the controls are dropped, so a control in front of = cannot hide a
  // formula from it.
  if (reads_as_formula(field)) field.insert(0, 1, '\'');
  // Only ; and " force quotes: a"b;c becomes "a""b;c", with the inner quote doubled.
  if (field.find_first_of(";\"") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}

std::string date_text(const Line& line) {
  std::array<char, 24> text{};
  std::snprintf(text.data(), text.size(), "%04u-%02u-%02u", unsigned{line.year},
                unsigned{line.month}, unsigned{line.day});
  return text.data();
}

// Example: 29107 seconds give 29107/3600 = 8, 29107/60%60 = 5 and 29107%60 = 7, so the text is
// 08:05:07.
std::string time_of_day(std::int32_t seconds) {
  return two_digits(seconds / 3600) + ':' + two_digits(seconds / 60 % 60) + ':' +
         two_digits(seconds % 60);
}

std::string csv_line(const Line& line) {
  std::string out;
  for (const Column& column : kColumns) {
    if (!out.empty()) out += ';';
    out += column.field(line);
  }
  return out + "\r\n";
}

}  // namespace record
