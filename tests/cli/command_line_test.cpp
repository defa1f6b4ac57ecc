#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace cli {
namespace {

enum class Answer { kLesson, kHelp, kVersion, kUsageError };

Answer answer_of(const Request& request) {
  if (request.run_lesson) return Answer::kLesson;
  if (request.output == help_text()) return Answer::kHelp;
  if (request.output == version_text()) return Answer::kVersion;
  return Answer::kUsageError;
}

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
  for (const auto& c : table) {
    std::string shown;
    for (const std::string_view argument : c.arguments) shown += " [" + std::string(argument) + "]";
    const Request request = read_command_line(c.arguments);
    EXPECT_EQ(answer_of(request), c.answer) << shown;
    EXPECT_EQ(request.error, c.error) << shown;
    if (c.answer == Answer::kUsageError) {
      EXPECT_EQ(request.exit_status, kUsageError) << shown;
      EXPECT_EQ(request.output, "") << shown;
    } else {
      EXPECT_EQ(request.exit_status, kSuccess) << shown;
    }
  }
}

// Code points, not bytes: the help is UTF-8.
std::size_t columns(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

TEST(CommandLineTest, HelpFitsTheTerminalAndNamesWhatAUserNeeds) {
  const std::string help = help_text();
  ASSERT_TRUE(help.ends_with('\n'));
  std::size_t start = 0;
  for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string_view line = std::string_view(help).substr(start, end - start);
    EXPECT_LE(columns(line), 79U) << line;
    EXPECT_FALSE(line.ends_with(' ')) << line;
  }
  for (const char* needed :
       {"Aufruf: prozent", "80 x 25", "--help", "--version", "Strg+C", "Strg+Z"}) {
    EXPECT_NE(help.find(needed), std::string::npos) << needed;
  }
}

}  // namespace
}  // namespace cli
