/*
 * Tests cli::read_command_line and help_text table by table. Each row gives arguments (and, for
 * the record file, a variable's value), and the loop checks the Request's answer, its error text
 * and its exit status. The Request only says whether the lesson runs, so answer_of tells help from
 * version by comparing the output with help_text and version_text. The cases cover the first
 * deciding argument winning, '--' ending options, control characters and malformed UTF-8 in echoed
 * arguments becoming '?', the Windows edition's /? switch, and help lines that fit 79 columns and
 * name only what holds in that edition.
 */
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace cli {
namespace {

// The four outcomes a Request can stand for.
enum class Answer { kLesson, kHelp, kVersion, kUsageError };

// A Request that runs no lesson is told apart by its output; if that output is neither the help
// nor the version, the case is a usage error.
Answer answer_of(const Request& request, Edition edition) {
  if (request.run_lesson) return Answer::kLesson;
  if (request.output == help_text(edition)) return Answer::kHelp;
  if (request.output == version_text()) return Answer::kVersion;
  return Answer::kUsageError;
}

// Reading stops at the first argument that decides: '--help --bogus' gives help, while '--bogus
// --help' is an error. After '--' every word is a plain argument, so a second '--' or a '--help'
// is unexpected. Prefixes ('--hel'), values ('--help=ja') and bundled short options ('-hV') are
// refused, and '-v' is not '-V'.
TEST(CommandLineTest, TheFirstDecidingArgumentAnswers) {
  const struct {
    std::vector<std::string_view> arguments;
    Answer answer;
    std::string_view error;  // for a usage error
  } table[] = {
      {{}, Answer::kLesson, ""},
      {{"--"}, Answer::kLesson, ""},
      {{"--help"}, Answer::kHelp, ""},
      {{"-h"}, Answer::kHelp, ""},
      {{"--help", "--bogus"}, Answer::kHelp, ""},
      {{"--", "--"},
       Answer::kUsageError,
       "prozent: unerwartetes Argument '--' (siehe prozent --help)\n"},
      {{"--version"}, Answer::kVersion, ""},
      {{"-V"}, Answer::kVersion, ""},
      {{"--version", "--help"}, Answer::kVersion, ""},
      {{"--bogus", "--help"},
       Answer::kUsageError,
       "prozent: unbekannte Option '--bogus' (siehe prozent --help)\n"},
      {{"--hel"},
       Answer::kUsageError,
       "prozent: unbekannte Option '--hel' (siehe prozent --help)\n"},
      {{"--help=ja"},
       Answer::kUsageError,
       "prozent: unbekannte Option '--help=ja' (siehe prozent --help)\n"},
      {{"-hV"}, Answer::kUsageError, "prozent: unbekannte Option '-hV' (siehe prozent --help)\n"},
      {{"-v"}, Answer::kUsageError, "prozent: unbekannte Option '-v' (siehe prozent --help)\n"},
      {{"Anna"},
       Answer::kUsageError,
       "prozent: unerwartetes Argument 'Anna' (siehe prozent --help)\n"},
      {{"-"}, Answer::kUsageError, "prozent: unerwartetes Argument '-' (siehe prozent --help)\n"},
      {{""}, Answer::kUsageError, "prozent: unerwartetes Argument '' (siehe prozent --help)\n"},
      {{"--", "--help"},
       Answer::kUsageError,
       "prozent: unerwartetes Argument '--help' (siehe prozent --help)\n"},
      {{"-\x1b]0;x\a\r"},
       Answer::kUsageError,
       "prozent: unbekannte Option '-?]0;x?"
       "?' (siehe prozent --help)\n"},
      // A Windows switch means nothing to a Unix shell's user.
      {{"/?"}, Answer::kUsageError, "prozent: unerwartetes Argument '/?' (siehe prozent --help)\n"},
      // C1 controls as UTF-8 (CSI, OSC, NEL) and bytes that are no UTF-8;
      // other characters stay.
      {{"--\xc2\x9b"
        "2J\xc2\x9d"
        "0;x\xc2\x85"},
       Answer::kUsageError,
       "prozent: unbekannte Option '--?2J?0;x?' (siehe prozent --help)\n"},
      {{"--gr\xfcn\x9b"
        "2J\xc3"},
       Answer::kUsageError,
       "prozent: unbekannte Option '--gr?n?2J?' (siehe prozent --help)\n"},
      {{"--grün-\xc2\xa0\xe2\x82\xac"},
       Answer::kUsageError,
       "prozent: unbekannte Option '--grün-\xc2\xa0\xe2\x82\xac' (siehe prozent --help)\n"},
  };
  // shown names the case in a failed expectation, e.g. " [--version] [--help]".
  for (const auto& c : table) {
    std::string shown;
    for (const std::string_view argument : c.arguments) shown += " [" + std::string(argument) + "]";
    // No variable value, and the terminal edition.
    const Request request = read_command_line(c.arguments, {}, Edition::kTerminal);
    EXPECT_EQ(answer_of(request, Edition::kTerminal), c.answer) << shown;
    EXPECT_EQ(request.error, c.error) << shown;
    // A usage error writes nothing to standard output; its message is held only in error.
    if (c.answer == Answer::kUsageError) {
      EXPECT_EQ(request.exit_status, console::kExitUsage) << shown;
      EXPECT_EQ(request.output, "") << shown;
    } else {
      EXPECT_EQ(request.exit_status, console::kExitSuccess) << shown;
    }
  }
}

// Checks that --protokoll, in either form, wins over the variable's value. A word after
// --protokoll is taken as the file name even when it starts with '-'. A missing or empty name is
// an error even when the variable is set. A second --protokoll is refused, and the message quotes
// the second word exactly as typed.
TEST(CommandLineTest, TheRecordFileComesFromTheOptionOverTheVariable) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string_view variable;
    std::string_view record_path;  // with the lesson
    std::string_view error;        // or this usage error
  } table[] = {
      {{}, "", "", ""},
      {{}, "/srv/7b.csv", "/srv/7b.csv", ""},
      {{"--protokoll", "a.csv"}, "", "a.csv", ""},
      {{"--protokoll=a.csv"}, "/srv/7b.csv", "a.csv", ""},
      // A second file is refused, whichever form either takes.
      {{"--protokoll", "b.csv", "--protokoll=c.csv"},
       "",
       "",
       "prozent: nur ein --protokoll erlaubt, zweites: '--protokoll=c.csv' (siehe prozent "
       "--help)\n"},
      {{"--protokoll=a.csv", "--protokoll", "a.csv"},
       "",
       "",
       "prozent: nur ein --protokoll erlaubt, zweites: '--protokoll' (siehe prozent --help)\n"},
      {{"--protokoll", "-x.csv"}, "", "-x.csv", ""},
      {{"--", "--protokoll", "a.csv"},
       "",
       "",
       "prozent: unerwartetes Argument '--protokoll' (siehe prozent --help)\n"},
      {{"--protokoll"},
       "x",
       "",
       "prozent: Dateiname fehlt nach '--protokoll' (siehe prozent --help)\n"},
      {{"--protokoll="},
       "",
       "",
       "prozent: Dateiname fehlt nach '--protokoll' (siehe prozent --help)\n"},
      {{"--protokoll", ""},
       "",
       "",
       "prozent: Dateiname fehlt nach '--protokoll' (siehe prozent --help)\n"},
      {{"--protokol=a"},
       "",
       "",
       "prozent: unbekannte Option '--protokol=a' (siehe prozent --help)\n"},
  };
  for (const auto& c : table) {
    std::string shown;
    for (const std::string_view argument : c.arguments) shown += " [" + std::string(argument) + "]";
    // c.variable stands in for the environment variable's value.
    const Request request = read_command_line(c.arguments, c.variable, Edition::kTerminal);
    // The lesson runs exactly when no error is expected, and record_path is empty on every error.
    EXPECT_EQ(request.run_lesson, c.error.empty()) << shown;
    EXPECT_EQ(request.record_path, c.record_path) << shown;
    EXPECT_EQ(request.error, c.error) << shown;
  }
}

// The Windows edition takes /? as well, the POSIX forms still, and points to
// /? in its messages.
TEST(CommandLineTest, OnWindowsSlashQuestionMarkAsksForHelp) {
  const struct {
    std::vector<std::string_view> arguments;
    Answer answer;
    std::string_view error;  // for a usage error
  } table[] = {
      {{}, Answer::kLesson, ""},
      {{"/?"}, Answer::kHelp, ""},
      {{"/?", "--bogus"}, Answer::kHelp, ""},
      {{"--help"}, Answer::kHelp, ""},
      {{"-h"}, Answer::kHelp, ""},
      {{"-V", "/?"}, Answer::kVersion, ""},
      {{"--", "/?"},
       Answer::kUsageError,
       "prozent: unerwartetes Argument '/?' (siehe prozent.exe /?)\n"},
      {{"/h"}, Answer::kUsageError, "prozent: unerwartetes Argument '/h' (siehe prozent.exe /?)\n"},
      {{"/?x"},
       Answer::kUsageError,
       "prozent: unerwartetes Argument '/?x' (siehe prozent.exe /?)\n"},
      {{"--bogus", "/?"},
       Answer::kUsageError,
       "prozent: unbekannte Option '--bogus' (siehe prozent.exe /?)\n"},
  };
  // Only '/?' exactly is a switch: '/h' and '/?x' are plain arguments, and so is '/?' after '--'.
  // The first deciding argument still wins, so '-V /?' gives the version.
  for (const auto& c : table) {
    std::string shown;
    for (const std::string_view argument : c.arguments) shown += " [" + std::string(argument) + "]";
    const Request request = read_command_line(c.arguments, {}, Edition::kWindows);
    EXPECT_EQ(answer_of(request, Edition::kWindows), c.answer) << shown;
    EXPECT_EQ(request.error, c.error) << shown;
    // Help and version exit with kExitSuccess, just as the lesson does.
    EXPECT_EQ(request.exit_status,
              c.answer == Answer::kUsageError ? console::kExitUsage : console::kExitSuccess)
        << shown;
  }
}

// Code points, not bytes: the help is UTF-8.
std::size_t columns(std::string_view utf8) {
  // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx): 'ä' as C3 A4 counts as 1.
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

// Each edition's help says what holds there, and nothing that holds only
// for the other.
TEST(CommandLineTest, EachEditionsHelpFitsAndNamesWhatItsUserNeeds) {
  // needed and wrong are substrings that must and must not appear in the edition's help.
  const struct {
    Edition edition;
    std::vector<std::string_view> needed;
    std::vector<std::string_view> wrong;
  } table[] = {
      {Edition::kTerminal,
       {"Aufruf: prozent [OPTION]", "Terminal", "80 x 25", "--help", "--version", "Strg+C",
        "Strg+Z", "man prozent", "--protokoll", "PROZENT_PROTOKOLL", "Anmeldename",
        "seit dem Start", "Exit-Status", "  2  ", "  3  "},
       {"/?", "Strg+Pause", "Konsolenfenster"}},
      {Edition::kWindows,
       {"Aufruf: prozent.exe [OPTION]", "Konsolenfenster", "80 x 25", "/?, -h, --help", "--version",
        "Strg+C", "Strg+Pause", "Schließen des Fensters", "Codepage 850",
        "ä 132, ö 148, ü 129, ß 225", "Alt+0228 gibt ein o mit Tilde"},
       {"Strg+Z", "\"fg\"", "man ", "Terminal", "Shell"}},
  };
  for (const auto& c : table) {
    const std::string help = help_text(c.edition);
    // The loop below takes only text that ends in '\n', so without a final newline the last line
    // would go unchecked.
    ASSERT_TRUE(help.ends_with('\n'));
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string_view line = std::string_view(help).substr(start, end - start);
      // Each line holds at most 79 code points and ends in no space.
      EXPECT_LE(columns(line), 79U) << line;
      EXPECT_FALSE(line.ends_with(' ')) << line;
    }
    for (const std::string_view needed : c.needed) {
      EXPECT_NE(help.find(needed), std::string::npos) << needed;
    }
    for (const std::string_view wrong : c.wrong) {
      EXPECT_EQ(help.find(wrong), std::string::npos) << wrong;
    }
  }
}

}  // namespace
}  // namespace cli
