/*
 * Checks the text a record holds: how csv_field turns a name into one field, how csv_line lays out
 * a whole line, the fixed start every record file begins with, and whether the column names in
 * that start are safe. Each name case runs as its own parameterised test, named by the suite of
 * awkward names.
 */
#include "record/csv_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace {

struct NameCase {
  std::string name;
  std::string field;
};

class CsvFieldTest : public testing::TestWithParam<NameCase> {};

TEST_P(CsvFieldTest, NameBecomesOneHarmlessField) {
  EXPECT_EQ(record::csv_field(GetParam().name), GetParam().field);
}

// The cases show the order of steps: controls are dropped first, then a leading =, -, + or @ gets
// an apostrophe, then a field holding ; or a quote is wrapped in quotes with its quotes doubled.
// So =a;"b" becomes '=a;""b"" inside quotes, and a tab before = still ends up guarded.
INSTANTIATE_TEST_SUITE_P(
    AwkwardNames, CsvFieldTest,
    testing::Values(NameCase{"Anna", "Anna"}, NameCase{"=1+1", "'=1+1"}, NameCase{"-5", "'-5"},
                    NameCase{"+49", "'+49"}, NameCase{"@x", "'@x"}, NameCase{"a;b", "\"a;b\""},
                    NameCase{"\"quoted\"", "\"\"\"quoted\"\"\""},
                    NameCase{"=a;\"b\"", "\"'=a;\"\"b\"\"\""}, NameCase{"Jürgen Ößä", "Jürgen Ößä"},
                    NameCase{"Maximilian-Anto", "Maximilian-Anto"},  // 15 characters
                    NameCase{"", ""},
                    // Controls go, and with them a tab or CR that would start a formula.
                    NameCase{"\t=1", "'=1"}, NameCase{"\r-1", "'-1"},
                    NameCase{"Ann\r\na;\x1b[2J\x7f", "\"Anna;[2J\""},
                    NameCase{"a\xC2\x85"
                             "b",
                             "ab"},            // C1 NEL
                    NameCase{"a=b", "a=b"}));  // only the start reads as a formula

TEST(CsvLineTest, WritesThirteenFieldsWithCrlfAndTheFileStartsWithBomAndHeader) {
  // The times are seconds since midnight, so 8*3600+5*60+7 = 29107 must come back as 08:05:07, and
  // month 9 and day 1 must be zero-padded to 2025-09-01.
  const record::Line line{.year = 2025,
                          .month = 9,
                          .day = 1,
                          .started = 8 * 3600 + 5 * 60 + 7,
                          .shown = 8 * 3600 + 14 * 60 + 9,
                          .name = "a;b",
                          .login = "=schule\\m.\"x\"",
                          .series = 2,
                          .tasks = 12,
                          .right = 9,
                          .wrong = 3,
                          .points = 7,
                          .working_time = 542,
                          .edition = "Terminal",
                          .version = "1.0.0"};
  // Thirteen fields appear in the header's order, joined by ; and ended by CRLF. The login starts
  // with = and holds quotes, so it is both guarded and quoted.
  EXPECT_EQ(record::csv_line(line),
            "2025-09-01;08:05:07;08:14:09;\"a;b\";\"'=schule\\m.\"\"x\"\"\";2;12;9;3;7;542;"
            "Terminal;1.0.0\r\n");
  EXPECT_EQ(record::kFileStart,
            "\xEF\xBB\xBF"
            "Datum;Beginn;Uhrzeit;Vorname;Anmeldename;Serie;Aufgaben bisher;Richtige bisher;"
            "Fehler bisher;Punkte bisher;Arbeitszeit bisher (s);Ausgabe;Version\r\n");
}

// A German spreadsheet read "Falsch" as the boolean FALSE; no name may be a
// word or number a spreadsheet takes for a value, in German or English.
TEST(CsvLineTest, NoColumnNameReadsAsAValue) {
  constexpr std::string_view kValues[] = {"WAHR", "FALSCH", "TRUE", "FALSE"};
  for (const record::Column& column : record::kColumns) {
    std::string upper(column.name);
    // toupper is given the char as unsigned char, since a negative char value is not a valid
    // argument to it.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const std::string_view value : kValues) EXPECT_NE(upper, value) << column.name;
    // A name that csv_field leaves as it is needs neither quotes nor the apostrophe guard. A
    // leading digit is checked separately, because a spreadsheet could read it as a number.
    EXPECT_EQ(record::csv_field(column.name), column.name) << "needs no quoting or guard";
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(column.name.front()))) << column.name;
  }
}

}  // namespace
