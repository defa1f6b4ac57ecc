/*
 * Tests the conversion of UTF-8 text into a chosen code page and the writing of text to a stream
 * that is not a console. Fixed strings are checked byte by byte for 850, 1252 and UTF-8. The help
 * text is converted to each OEM code page and back, so that no letter is lost. written_to_a_file
 * runs write_text on a temporary file and reads the bytes back. The redirect test switches the
 * console's output code page and restores the one it found.
 */
#include "windows/text_output.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cli/command_line.h"
#include "windows/win32.h"

namespace windows {
namespace {

// In 850, ö ä ß Ü are 0x94 0x84 0xE1 0x9A. In 1252 they keep their Latin-1 values.
TEST(TextOutputTest, UmlautsComeOutInTheCodePageAsked) {
  const struct {
    unsigned code_page;
    std::string bytes;
  } table[] = {
      {850, "L\x94sungsweg, \x84, \xE1, \x9A"},
      {1252, "L\xF6sungsweg, \xE4, \xDF, \xDC"},
      {CP_UTF8, "Lösungsweg, ä, ß, Ü"},
  };
  for (const auto& c : table) {
    EXPECT_EQ(in_code_page("Lösungsweg, ä, ß, Ü", c.code_page), c.bytes) << c.code_page;
  }
}

// Redirected, the help comes out in the console's code page, on a German
// Windows 850, on an English one 437: each says every letter of it.
TEST(TextOutputTest, TheHelpSurvivesTheOemCodePages) {
  const std::string help = cli::help_text(cli::Edition::kWindows);
  for (const unsigned code_page : {437U, 850U}) {
    const std::string bytes = in_code_page(help, code_page);
    // These single-byte code pages give at most one UTF-16 unit per byte, so bytes.size() is
    // enough. A failed conversion returns 0 and leaves the string empty.
    std::wstring wide(bytes.size(), L'\0');
    const int length =
        MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                            static_cast<int>(wide.size()));
    wide.resize(static_cast<std::size_t>(length));
    // A letter replaced on the way, for example by '?', breaks the equality.
    EXPECT_TRUE(wide == wide_from_utf8(help)) << "code page " << code_page;
  }
}

std::string written_to_a_file(std::string_view utf8) {
  // A disk file rather than a console, as with a "> file" redirect.
  std::FILE* file = std::tmpfile();
  if (file == nullptr) return "(no temporary file)";
  const bool written = write_text(file, utf8);
  std::rewind(file);
  std::string bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
  std::fclose(file);
  // The bytes are read back either way; a failed write shows as the marker, so the comparison
  // fails visibly.
  return written ? bytes : "(write failed)";
}

// What `prozent.exe --help | more` or `> hilfe.txt` gets: the code page the
// console shows, whichever it is set to.
TEST(TextOutputTest, ARedirectedStreamGetsTheConsolesOutputCodePage) {
  const UINT found = GetConsoleOutputCP();
  // GetConsoleOutputCP returns 0 when the process has no console.
  if (found == 0) GTEST_SKIP() << "no console: run in a (pseudo-)terminal";
  const struct {
    UINT code_page;
    std::string bytes;
  } table[] = {{850, "L\x94sungsweg\n"}, {1252, "L\xF6sungsweg\n"}, {CP_UTF8, "Lösungsweg\n"}};
  for (const auto& c : table) {
    // The original code page is restored before skipping, so the console is left as it was found.
    if (SetConsoleOutputCP(c.code_page) == FALSE || GetConsoleOutputCP() != c.code_page) {
      SetConsoleOutputCP(found);
      GTEST_SKIP() << "the console does not take code page " << c.code_page
                   << ": which code page a redirected stream gets was not checked";
    }
    EXPECT_EQ(written_to_a_file("Lösungsweg\n"), c.bytes) << c.code_page;
  }
  SetConsoleOutputCP(found);
}

}  // namespace
}  // namespace windows
