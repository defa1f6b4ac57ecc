#include "escape/palette_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "console/cp850.h"
#include "escape/best_worst_pair.h"
#include "escape/colour_family.h"
#include "escape/renderer.h"
#include "escape/shipped_palettes.h"
#include "harness/terminal_model.h"
#include "harness/virtual_terminal.h"
#include "lesson/lesson.h"
#include "lesson/text_colours.h"
#include "support/lesson_runner.h"
#include "support/reference_lesson.h"
#include "terminal/capabilities.h"

namespace terminal {
namespace {

using escape::AnsiMapping;
using escape::background_of;
using escape::ColourMode;
using escape::contrast_floor;
using escape::contrast_ratio;
using escape::fit_ansi_colours;
using escape::foreground_of;
using escape::kPcPalette;
using escape::kTerminalOwnAttribute;
using escape::relative_luminance;
using escape::Rgb;
using escape::ShippedPalette;
using terminal_test::vga_palette;

double pc_contrast(std::uint8_t attribute) {
  return contrast_ratio(kPcPalette[static_cast<std::size_t>(foreground_of(attribute))],
                        kPcPalette[static_cast<std::size_t>(background_of(attribute))]);
}

// What is wrong with a pair of the lesson shown as `text` on `background`:
// light and dark swapped, or less contrast than its floor (`floor_share` of
// it); empty when nothing.
std::string pair_fault(std::uint8_t attribute, Rgb text, Rgb background, double floor_share = 1) {
  const Rgb pc_text = kPcPalette[static_cast<std::size_t>(foreground_of(attribute))];
  const Rgb pc_background = kPcPalette[static_cast<std::size_t>(background_of(attribute))];
  const bool pc_lighter = relative_luminance(pc_text) > relative_luminance(pc_background);
  const bool swapped = pc_lighter != (relative_luminance(text) > relative_luminance(background));
  const double shown = contrast_ratio(text, background);
  const double floor = floor_share * contrast_floor(pc_contrast(attribute));
  if (!swapped && shown >= floor) return "";
  char out[128];
  std::snprintf(out, sizeof out, "attribute %02X: %.2f:1 where its floor is %.2f:1%s", attribute,
                shown, floor, swapped ? ", light and dark swapped" : "");
  return out;
}

// A pair as a terminal with `colours` shows it, sent by `ansi`; with 8
// colours only 0 to 7 are sent and bold lights the light text colours.
struct ShownPair {
  Rgb text;
  Rgb background;
};
ShownPair shown_pair(std::uint8_t attribute, const AnsiMapping& ansi,
                     const std::array<Rgb, 16>& colours, bool eight = false) {
  const auto text = static_cast<std::size_t>(foreground_of(attribute));
  const auto background = static_cast<std::size_t>(background_of(attribute));
  std::size_t text_index = ansi.text[text];
  std::size_t background_index = ansi.background[background];
  if (eight) {
    text_index = (text_index & 7U) | (text >= 8 ? 8U : 0U);
    background_index &= 7U;
  }
  return {colours[text_index], colours[background_index]};
}

TEST(PaletteFitTest, APcPaletteKeepsEveryColourAsItsNamesake) {
  EXPECT_EQ(fit_ansi_colours(lesson::kTextAttributes, vga_palette()), AnsiMapping{});
}

// A terminal that told its palette: each pair of the lesson keeps its floor.
TEST(PaletteFitTest, EveryPairKeepsItsFloorOnTheReportedPalette) {
  for (const ShippedPalette& palette : escape::shipped_palettes()) {
    const AnsiMapping ansi = fit_ansi_colours(lesson::kTextAttributes, palette.colours);
    for (const std::uint8_t attribute : lesson::kTextAttributes) {
      const ShownPair pair = shown_pair(attribute, ansi, palette.colours);
      EXPECT_EQ(pair_fault(attribute, pair.text, pair.background), "") << palette.terminal;
    }
  }
}

// On xterm's palette the evaluation does not turn the red of a wrong answer,
// the panels stay blue rather than grey, and blue stays blue.
TEST(PaletteFitTest, ColoursKeepTheirFamilyWhereAReadablePairAllows) {
  const AnsiMapping xterm = fit_ansi_colours(lesson::kTextAttributes, terminal_test::kXtermPalette);
  const auto brown = xterm.background[console::kBrown];
  EXPECT_TRUE(brown != 1 && brown != 9 && brown != 3) << "brown as " << int{brown};
  const auto cyan = xterm.background[console::kCyan];
  EXPECT_TRUE(cyan == 4 || cyan == 6 || cyan == 12 || cyan == 14) << "cyan as " << int{cyan};
  EXPECT_EQ(xterm.background[console::kBlue], 4);
  EXPECT_EQ(xterm.text[console::kCyan], 6) << "cyan text on blue";
}

// How much of its floor a pair keeps at worst over the shipped palettes,
// sent as `text` on `background`; none where light and dark swap on any.
double worst_share(std::uint8_t attribute, int text, int background, bool eight,
                   const std::vector<const ShippedPalette*>& palettes) {
  AnsiMapping ansi;
  ansi.text[static_cast<std::size_t>(foreground_of(attribute))] = static_cast<std::uint8_t>(text);
  ansi.background[static_cast<std::size_t>(background_of(attribute))] =
      static_cast<std::uint8_t>(background);
  double worst = 21;
  for (const ShippedPalette* palette : palettes) {
    const ShownPair pair = shown_pair(attribute, ansi, palette->colours, eight);
    if (pair_fault(attribute, pair.text, pair.background, 0).empty()) {
      worst = std::min(worst, contrast_ratio(pair.text, pair.background) /
                                  contrast_floor(pc_contrast(attribute)));
    } else {
      return 0;
    }
  }
  return worst;
}

// The most of its floor the worst pair of the lesson can keep over the
// shipped palettes, searched over every way of sending each PC colour as
// text and as background with 16 or 8 colours.
double best_reachable_share(bool eight, const std::vector<const ShippedPalette*>& palettes,
                            double enough = std::numeric_limits<double>::infinity()) {
  const int colours = eight ? 8 : 16;
  std::vector<int> all(static_cast<std::size_t>(colours));
  std::iota(all.begin(), all.end(), 0);
  const std::vector<std::vector<int>> candidates(32, all);
  std::vector<escape::ScoredPair> pairs;
  for (const std::uint8_t attribute : lesson::kTextAttributes) {
    escape::ScoredPair pair{static_cast<std::size_t>(foreground_of(attribute)),
                            16 + static_cast<std::size_t>(background_of(attribute)),
                            {}};
    for (const int text : all) {
      for (const int background : all) {
        pair.score.push_back(worst_share(attribute, text, background, eight, palettes));
      }
    }
    pairs.push_back(std::move(pair));
  }
  return escape::best_worst_pair(candidates, pairs, enough).worst;
}

// Whether a colour sent for a PC colour stays in its family (its namesake
// or a hue beside it).
bool in_family(int pc_colour, int ansi) {
  const escape::Kinship kin = escape::kinship(pc_colour, ansi);
  return kin == escape::Kinship::kSame || kin == escape::Kinship::kNeighbour;
}

// Whether the worst pair can keep `share` of its floor with one background
// held in its family.
bool reachable_with_family_background(const std::vector<const ShippedPalette*>& palettes,
                                      bool eight, int background, double share) {
  const int colours = eight ? 8 : 16;
  std::vector<int> all(static_cast<std::size_t>(colours));
  std::iota(all.begin(), all.end(), 0);
  std::vector<std::vector<int>> candidates(32, all);
  std::vector<int> family;
  std::copy_if(all.begin(), all.end(), std::back_inserter(family),
               [background](int ansi) { return in_family(background, ansi); });
  candidates[16 + static_cast<std::size_t>(background)] = family;
  std::vector<escape::ScoredPair> pairs;
  for (const std::uint8_t attribute : lesson::kTextAttributes) {
    const auto second = 16 + static_cast<std::size_t>(background_of(attribute));
    escape::ScoredPair pair{static_cast<std::size_t>(foreground_of(attribute)), second, {}};
    for (const int text : all) {
      for (const int shown : candidates[second]) {
        pair.score.push_back(worst_share(attribute, text, shown, eight, palettes));
      }
    }
    pairs.push_back(std::move(pair));
  }
  return escape::best_worst_pair(candidates, pairs, share, share).worst >= share;
}

// Each background of the lesson stays in its family wherever a choice that
// keeps it there is as readable as the best (the evaluation's brown not the
// red of a wrong answer, a cyan panel cyan or blue rather than grey): on
// each palette told, and on all at once where none is.
TEST(PaletteFitTest, BackgroundsKeepTheirFamilyWhereAReadableChoiceAllows) {
  std::vector<const ShippedPalette*> every;
  for (const ShippedPalette& palette : escape::shipped_palettes()) every.push_back(&palette);
  struct Case {
    std::string name;
    std::vector<const ShippedPalette*> palettes;
    ColourMode mode;
  };
  std::vector<Case> cases = {{"any, 16 colours", every, ColourMode::kAnsi16},
                             {"any, 8 colours", every, ColourMode::kAnsi8}};
  for (const ShippedPalette* palette : every) {
    cases.push_back({palette->terminal, {palette}, ColourMode::kAnsi16});
  }
  for (const Case& c : cases) {
    const bool eight = c.mode == ColourMode::kAnsi8;
    const AnsiMapping ansi =
        c.palettes.size() == 1
            ? fit_ansi_colours(lesson::kTextAttributes, c.palettes.front()->colours)
            : escape::fit_ansi_colours_for_any_palette(lesson::kTextAttributes, c.mode);
    const double best = best_reachable_share(eight, c.palettes, 1.0);
    for (const std::uint8_t attribute : lesson::kTextAttributes) {
      const int background = background_of(attribute);
      if (!reachable_with_family_background(c.palettes, eight, background, best - 1e-9)) continue;
      EXPECT_TRUE(in_family(background, ansi.background[static_cast<std::size_t>(background)]))
          << c.name << ": PC colour " << background << " as "
          << int{ansi.background[static_cast<std::size_t>(background)]};
    }
  }
}

// A terminal that tells nothing: one choice for every palette terminals
// ship, each pair judged by its worst among them. No choice keeps every
// floor on all of them, with 16 colours (blue on brown in Konsole's Breeze)
// or 8 (no light backgrounds, bold for light text); the fit's worst pair
// keeps as much of its floor as the best choice there is.
TEST(PaletteFitTest, AnUnknownPaletteKeepsThePairsAsReadableAsAnyChoiceCould) {
  const struct {
    ColourMode mode;
    double best_share;
  } table[] = {{ColourMode::kAnsi16, 0.98}, {ColourMode::kAnsi8, 0.94}};
  for (const auto& c : table) {
    const bool eight = c.mode == ColourMode::kAnsi8;
    std::vector<const ShippedPalette*> every;
    for (const ShippedPalette& palette : escape::shipped_palettes()) every.push_back(&palette);
    const double best = best_reachable_share(eight, every);
    EXPECT_NEAR(best, c.best_share, 0.005) << (eight ? "8 colours" : "16 colours");
    const AnsiMapping ansi =
        escape::fit_ansi_colours_for_any_palette(lesson::kTextAttributes, c.mode);
    for (const ShippedPalette& palette : escape::shipped_palettes()) {
      for (const std::uint8_t attribute : lesson::kTextAttributes) {
        const ShownPair pair = shown_pair(attribute, ansi, palette.colours, eight);
        EXPECT_EQ(pair_fault(attribute, pair.text, pair.background, best - 1e-9), "")
            << palette.terminal << (eight ? ", 8 colours" : ", 16 colours");
      }
    }
  }
}

// xterm's 256: each colour the nearest unless a pair needs another; a pair
// the PC shows at 4.5:1 or more keeps that (yellow on brown: 4.91:1).
TEST(PaletteFitTest, TheCubeKeepsWhatThePcShowsUpToEnough) {
  const escape::IndexedColours indexed = escape::fit_indexed_colours(lesson::kTextAttributes);
  std::array<Rgb, 16> shown{};
  for (std::size_t colour = 0; colour < shown.size(); ++colour) {
    shown[colour] = escape::xterm256_rgb(indexed[colour]);
    EXPECT_GE(indexed[colour], 16) << "the terminal's theme would change it";
  }
  for (const std::uint8_t attribute : lesson::kTextAttributes) {
    const Rgb text = shown[static_cast<std::size_t>(foreground_of(attribute))];
    const Rgb background = shown[static_cast<std::size_t>(background_of(attribute))];
    EXPECT_EQ(pair_fault(attribute, text, background), "");
    if (pc_contrast(attribute) >= escape::kEnoughContrast) {
      EXPECT_GE(contrast_ratio(text, background), escape::kEnoughContrast)
          << "attribute " << int{attribute};
    }
  }
  EXPECT_EQ(indexed[console::kCyan], escape::kNearestIndexedColours[console::kCyan]);
  EXPECT_EQ(indexed[console::kWhite], escape::kNearestIndexedColours[console::kWhite]);
}

// Every screen of a whole lesson, drawn with the colours fitted to what the
// terminal reported into an emulator showing that palette: each cell with
// text keeps its pair readable, and the list of pairs is complete.
TEST(PaletteFitTest, EveryScreenOfALessonIsReadableInTheReportedPalette) {
  test_support::PacedPlatform platform;
  test_support::script_reference_lesson(platform);
  ASSERT_TRUE(test_support::run_lesson(platform, lesson::run).finished);

  const escape::OutputCharset charset;
  for (const ShippedPalette& palette : escape::shipped_palettes()) {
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
          ASSERT_EQ(vt.character(x, y), console::pc_glyph(cell.character)) << palette.terminal;
          if (cell.character == ' ' || cell.attribute == kTerminalOwnAttribute) continue;
          ASSERT_NE(std::find(lesson::kTextAttributes.begin(), lesson::kTextAttributes.end(),
                              cell.attribute),
                    lesson::kTextAttributes.end())
              << "attribute " << int{cell.attribute} << " is missing from the list";
          ASSERT_EQ(pair_fault(cell.attribute, vt.foreground_rgb(x, y), vt.background_rgb(x, y)),
                    "")
              << palette.terminal << " at " << x << "," << y << " " << frame.at_ms << " ms";
        }
      }
    }
  }
}

}  // namespace
}  // namespace terminal
