#include "escape/palette_fit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/cp850.h"
#include "escape/renderer.h"
#include "harness/terminal_model.h"
#include "harness/virtual_terminal.h"
#include "lesson/lesson.h"
#include "lesson/text_colours.h"
#include "support/lesson_runner.h"
#include "support/reference_lesson.h"
#include "terminal/capabilities.h"

namespace terminal {
namespace {

using escape::AnsiColours;
using escape::background_of;
using escape::ColourMode;
using escape::contrast_ratio;
using escape::fit_ansi_colours;
using escape::foreground_of;
using escape::kPcPalette;
using escape::kStandardAnsiColours;
using escape::kTerminalOwnAttribute;
using escape::relative_luminance;
using escape::Rgb;
using terminal_test::kXtermPalette;
using terminal_test::vga_palette;

// Linux console's VGA colours, xterm's defaults, and GNOME's Tango, as the
// terminals report them with OSC 4.
struct NamedPalette {
  const char* name;
  std::array<Rgb, 16> colours;
};
std::vector<NamedPalette> palettes() {
  return {{"VGA", vga_palette()},
          {"xterm", kXtermPalette},
          {"Tango",
           {{{0x2E, 0x34, 0x36},
             {0xCC, 0x00, 0x00},
             {0x4E, 0x9A, 0x06},
             {0xC4, 0xA0, 0x00},
             {0x34, 0x65, 0xA4},
             {0x75, 0x50, 0x7B},
             {0x06, 0x98, 0x9A},
             {0xD3, 0xD7, 0xCF},
             {0x55, 0x57, 0x53},
             {0xEF, 0x29, 0x29},
             {0x8A, 0xE2, 0x34},
             {0xFC, 0xE9, 0x4F},
             {0x72, 0x9F, 0xCF},
             {0xAD, 0x7F, 0xA8},
             {0x34, 0xE2, 0xE2},
             {0xEE, 0xEE, 0xEC}}}}};
}

// What a pair keeps at least: its light/dark order, and its contrast on the
// PC up to this much (xterm's and Tango's palettes allow no more for white
// on cyan and blue on brown, which the PC shows at 2.86:1 and 2.54:1).
constexpr double kReadable = 2.0;

std::string pair_fault(std::uint8_t attribute, Rgb text, Rgb background) {
  const Rgb pc_text = kPcPalette[static_cast<std::size_t>(foreground_of(attribute))];
  const Rgb pc_background = kPcPalette[static_cast<std::size_t>(background_of(attribute))];
  const bool pc_lighter = relative_luminance(pc_text) > relative_luminance(pc_background);
  const double wanted = std::min(contrast_ratio(pc_text, pc_background), kReadable);
  const double shown = contrast_ratio(text, background);
  char out[128];
  std::snprintf(out, sizeof out, "attribute %02X: %.2f:1 where the PC has %.2f:1%s", attribute,
                shown, contrast_ratio(pc_text, pc_background),
                pc_lighter != (relative_luminance(text) > relative_luminance(background))
                    ? ", light and dark swapped"
                    : "");
  const bool swapped = pc_lighter != (relative_luminance(text) > relative_luminance(background));
  return swapped || shown < wanted ? out : "";
}

TEST(PaletteFitTest, APcPaletteKeepsEveryColourAsItsNamesake) {
  EXPECT_EQ(fit_ansi_colours(lesson::kTextAttributes, vga_palette()), kStandardAnsiColours);
}

TEST(PaletteFitTest, EveryPairOfTheLessonStaysReadableOnEachPalette) {
  for (const NamedPalette& palette : palettes()) {
    const AnsiColours ansi = fit_ansi_colours(lesson::kTextAttributes, palette.colours);
    for (const std::uint8_t attribute : lesson::kTextAttributes) {
      const Rgb text = palette.colours[ansi[static_cast<std::size_t>(foreground_of(attribute))]];
      const Rgb background =
          palette.colours[ansi[static_cast<std::size_t>(background_of(attribute))]];
      EXPECT_EQ(pair_fault(attribute, text, background), "") << palette.name;
    }
  }
  // xterm's colour 3 is dark yellow: the yellow points must not stand on it.
  const AnsiColours xterm = fit_ansi_colours(lesson::kTextAttributes, kXtermPalette);
  EXPECT_NE(xterm[6], 3) << "brown";
}

// Every screen of a whole lesson, drawn with the colours fitted to what the
// terminal reported into an emulator showing that palette: each cell with
// text keeps its pair readable, and the list of pairs is complete.
TEST(PaletteFitTest, EveryScreenOfALessonIsReadableInTheReportedPalette) {
  test_support::PacedPlatform platform;
  test_support::script_reference_lesson(platform);
  ASSERT_TRUE(test_support::run_lesson(platform, lesson::run).finished);

  const escape::OutputCharset charset;
  for (const NamedPalette& palette : palettes()) {
    const TerminalAnswers answers{true, false, false, palette.colours};
    const escape::TerminalCapabilities terminal =
        with_answers({ColourMode::kAnsi8, true, true, true}, answers, lesson::kTextAttributes);
    ASSERT_EQ(terminal.colours, ColourMode::kAnsi16);
    terminal_test::VirtualTerminal vt(80, 25);
    vt.set_palette(palette.colours);
    escape::Renderer renderer(terminal, charset);
    for (const test_support::Frame& frame : platform.frames()) {
      vt.feed(renderer.frame(frame.grid));
      for (int y = 1; y <= 25; ++y) {
        for (int x = 1; x <= 80; ++x) {
          const console::Cell cell = frame.grid.at(x, y);
          ASSERT_EQ(vt.character(x, y), console::pc_glyph(cell.character)) << palette.name;
          if (cell.character == ' ' || cell.attribute == kTerminalOwnAttribute) continue;
          ASSERT_NE(std::find(lesson::kTextAttributes.begin(), lesson::kTextAttributes.end(),
                              cell.attribute),
                    lesson::kTextAttributes.end())
              << "attribute " << int{cell.attribute} << " is missing from the list";
          ASSERT_EQ(pair_fault(cell.attribute, vt.foreground_rgb(x, y), vt.background_rgb(x, y)),
                    "")
              << palette.name << " at " << x << "," << y << " " << frame.at_ms << " ms";
        }
      }
    }
  }
}

}  // namespace
}  // namespace terminal
