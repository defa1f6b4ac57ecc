// Pictures of the lesson for docs/terminal.md: the reference lesson run on
// the in-memory platform, four of its screens drawn by the renderer into an
// emulated terminal, each as the PC shows it and as the colours fitted to a
// terminal show it, written as SVG (text on cell backgrounds, runs merged).
//
// Usage: lesson_pictures <directory>

#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "escape/output_charset.h"
#include "escape/renderer.h"
#include "harness/terminal_model.h"
#include "harness/virtual_terminal.h"
#include "lesson/lesson.h"
#include "lesson/text_colours.h"
#include "support/lesson_runner.h"
#include "support/reference_lesson.h"
#include "terminal/capabilities.h"

namespace {

using escape::ColourMode;
using escape::Rgb;

constexpr int kColumns = 80;
constexpr int kRows = 25;
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kFontSize = 13;

// The screens shown, each found by a text on it.
struct Screen {
  const char* file;
  const char* showing;
  bool last;  // the last frame showing it rather than the first
};
constexpr std::array<Screen, 4> kScreens = {{
    {"title", "Typ 3 - Grundwert gesucht", false},
    {"task", "Mein Ergebnis in kg:", false},
    {"solution", "ber Kreuz multiplizieren", true},
    {"evaluation", "Arbeitszeit", false},
}};

// How a terminal is told to draw, and the palette it shows colours 0 to 15 in.
struct Look {
  const char* file;
  escape::TerminalCapabilities capabilities;
};

std::string hex(Rgb colour) {
  char out[8];
  std::snprintf(out, sizeof out, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return out;
}

void append_utf8(std::string& out, char32_t c) {
  if (c == '<') {
    out += "&lt;";
  } else if (c == '>') {
    out += "&gt;";
  } else if (c == '&') {
    out += "&amp;";
  } else if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

bool same(Rgb a, Rgb b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// The emulated terminal's cells as SVG: a rectangle for each run of one
// background, a text for each run of one foreground.
std::string svg(const terminal_test::VirtualTerminal& vt) {
  std::string out =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kColumns * kCellWidth) +
      "\" height=\"" + std::to_string(kRows * kCellHeight) +
      "\" font-family=\"monospace\" font-size=\"" + std::to_string(kFontSize) + "\">\n";
  for (int y = 1; y <= kRows; ++y) {
    const int top = (y - 1) * kCellHeight;
    for (int x = 1; x <= kColumns;) {
      int end = x;
      while (end < kColumns && same(vt.background_rgb(end + 1, y), vt.background_rgb(x, y))) ++end;
      out += "<rect x=\"" + std::to_string((x - 1) * kCellWidth) + "\" y=\"" + std::to_string(top) +
             "\" width=\"" + std::to_string((end - x + 1) * kCellWidth) + "\" height=\"" +
             std::to_string(kCellHeight) + "\" fill=\"" + hex(vt.background_rgb(x, y)) + "\"/>\n";
      x = end + 1;
    }
    for (int x = 1; x <= kColumns;) {
      int end = x;
      while (end < kColumns && same(vt.foreground_rgb(end + 1, y), vt.foreground_rgb(x, y))) ++end;
      std::string text;
      for (int cell = x; cell <= end; ++cell) append_utf8(text, vt.character(cell, y));
      if (text.find_first_not_of(' ') != std::string::npos) {
        out += "<text x=\"" + std::to_string((x - 1) * kCellWidth) + "\" y=\"" +
               std::to_string(top + kCellHeight - 4) + "\" textLength=\"" +
               std::to_string((end - x + 1) * kCellWidth) + "\" xml:space=\"preserve\" fill=\"" +
               hex(vt.foreground_rgb(x, y)) + "\">" + text + "</text>\n";
      }
      x = end + 1;
    }
  }
  return out + "</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lesson_pictures <directory>\n";
    return 2;
  }
  const std::string directory = argv[1];
  test_support::PacedPlatform platform;
  test_support::script_reference_lesson(platform);
  if (!test_support::run_lesson(platform, lesson::run).finished) {
    std::cerr << "the lesson did not finish\n";
    return 1;
  }

  const escape::TerminalCapabilities described{ColourMode::kAnsi16, true, true, true};
  terminal::TerminalAnswers told_xterm;
  told_xterm.answered = true;
  told_xterm.palette = terminal_test::kXtermPalette;
  const escape::TerminalCapabilities eight{ColourMode::kAnsi8, true, true, true};
  const std::array<Look, 4> looks = {{
      {"pc", {ColourMode::kTrueColour, true, true, true}},
      {"xterm", terminal::with_answers(described, told_xterm, lesson::kTextAttributes)},
      {"unknown", terminal::with_answers(described, {}, lesson::kTextAttributes)},
      {"unknown8", terminal::with_answers(eight, {}, lesson::kTextAttributes)},
  }};

  const escape::OutputCharset charset;
  for (const Screen& screen : kScreens) {
    const test_support::Frame* frame =
        screen.last ? test_support::last_frame_showing(platform, screen.showing)
                    : test_support::first_frame_showing(platform, screen.showing);
    if (frame == nullptr) {
      std::cerr << "no screen shows \"" << screen.showing << "\"\n";
      return 1;
    }
    for (const Look& look : looks) {
      terminal_test::VirtualTerminal vt(kColumns, kRows);
      vt.set_palette(terminal_test::kXtermPalette);
      vt.show_bold_as_bright();
      escape::Renderer renderer(look.capabilities, charset);
      vt.feed(renderer.frame(frame->grid));
      const std::string path = directory + "/" + screen.file + "-" + look.file + ".svg";
      std::ofstream file(path, std::ios::binary);
      file << svg(vt);
      if (!file) {
        std::cerr << "cannot write " << path << "\n";
        return 1;
      }
    }
  }
  return 0;
}
