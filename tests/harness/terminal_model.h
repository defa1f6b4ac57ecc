#pragma once

#include <array>
#include <string>
#include <string_view>

#include "escape/palette.h"

namespace terminal_test {

// How a terminal answers a program's questions about itself.
enum class Answers {
  kLikeXterm,             // XTGETTCAP, DECRQSS of the SGR, OSC 4 and DA1, as xterm does
  kDeviceAttributesOnly,  // DA1 alone, as most terminals and multiplexers do
  kNothing,               // not even DA1
};

// xterm's default 16 colours, and the VGA palette the PC shows.
inline constexpr std::array<escape::Rgb, 16> kXtermPalette = {{
    {0x00, 0x00, 0x00},
    {0xCD, 0x00, 0x00},
    {0x00, 0xCD, 0x00},
    {0xCD, 0xCD, 0x00},
    {0x00, 0x00, 0xEE},
    {0xCD, 0x00, 0xCD},
    {0x00, 0xCD, 0xCD},
    {0xE5, 0xE5, 0xE5},
    {0x7F, 0x7F, 0x7F},
    {0xFF, 0x00, 0x00},
    {0x00, 0xFF, 0x00},
    {0xFF, 0xFF, 0x00},
    {0x5C, 0x5C, 0xFF},
    {0xFF, 0x00, 0xFF},
    {0x00, 0xFF, 0xFF},
    {0xFF, 0xFF, 0xFF},
}};
std::array<escape::Rgb, 16> vga_palette();

// What the model terminal is.
struct TerminalModel {
  Answers answers = Answers::kDeviceAttributesOnly;
  int colours = 256;          // what XTGETTCAP colors says; 256 or more answers OSC 4 for 255
  bool direct_colour = true;  // keeps 24-bit SGR colours and names RGB
  std::array<escape::Rgb, 16> palette = kXtermPalette;
};

// Reads what a program sends to the terminal and gives the answers the
// model terminal sends back, in order. Takes the output in pieces as it
// arrives.
class ModelAnswers {
 public:
  explicit ModelAnswers(const TerminalModel& model) : model_(model) {}

  std::string answer(std::string_view output);

  // What passes of a reply the emulator (libvterm) gives on its own, such as
  // a cursor report: not the device attributes nor a DCS, which the model
  // answers itself. libvterm hands a DCS over in pieces.
  std::string emulator_reply(std::string_view piece);

 private:
  void answer_sequence(std::string_view sequence, std::string& out);
  void answer_capability_query(std::string_view names, std::string& out) const;
  void answer_colour_query(std::string_view body, std::string& out) const;

  TerminalModel model_;
  std::string pending_;
  std::string sgr_;  // the parameters of the last SGR
  bool in_emulator_string_ = false;
};

}  // namespace terminal_test
