/*
 * Plays the part of a terminal answering a program's queries, as the TerminalModel says: no
 * answers, a basic device-attributes reply, or xterm's answers. answer appends output to pending_,
 * cuts complete escape sequences out of it with sequence_length and keeps an incomplete tail for
 * the next call, so a query split across reads is answered once. answer_sequence remembers the
 * last SGR so that a later read-back can report it, and passes capability and palette queries to
 * their helpers. emulator_reply filters the screen emulator's own replies before they reach the
 * program.
 */
#include "harness/terminal_model.h"

#include <cstdio>

#include "console/colours.h"

namespace terminal_test {
namespace {

constexpr char kEsc = '\x1b';
constexpr std::string_view kSt = "\x1b\\";

std::string to_hex(std::string_view text) {
  std::string out;
  char digits[3];
  for (const char c : text) {
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
    out += digits;
  }
  return out;
}

std::string from_hex(std::string_view hex) {
  std::string out;
  // Each pair of hex digits becomes one byte and an odd trailing digit is ignored, so "636F6C"
  // gives "col".
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return out;
}

// xterm's form: four hex digits per component, the byte twice.
std::string x11_colour(escape::Rgb rgb) {
  char text[32];
  // For red 255, green 0 and blue 128 this gives rgb:ffff/0000/8080.
  std::snprintf(text, sizeof text, "rgb:%02x%02x/%02x%02x/%02x%02x", rgb.red, rgb.red, rgb.green,
                rgb.green, rgb.blue, rgb.blue);
  return text;
}

// Where the sequence at the front of `bytes` ends; 0 while it is incomplete.
std::size_t sequence_length(std::string_view bytes) {
  // A lone ESC is still incomplete.
  if (bytes.size() < 2) return 0;
  // DCS (ESC P) and OSC (ESC ]) run up to BEL or the two-byte terminator ESC backslash.
  if (bytes[1] == 'P' || bytes[1] == ']') {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
      if (bytes[i] == '\a') return i + 1;
      if (bytes.substr(i).starts_with(kSt)) return i + 2;
    }
    return 0;
  }
  if (bytes[1] == '[') {
    for (std::size_t i = 2; i < bytes.size(); ++i) {
      // A CSI ends at its final byte, 0x40 to 0x7E; the parameter bytes before it are passed over.
      if (bytes[i] >= 0x40 && bytes[i] <= 0x7E) return i + 1;
    }
    return 0;
  }
  // Any other escape counts as two bytes.
  return 2;
}

}  // namespace

std::array<escape::Rgb, 16> vga_palette() {
  std::array<escape::Rgb, 16> out{};
  for (int pc = 0; pc < 16; ++pc) {
    // Each PC colour is stored at the ANSI index it maps to, so the table lists the PC colours in
    // terminal order.
    out[static_cast<std::size_t>(escape::ansi_colour(pc))] =
        console::kPcPalette[static_cast<std::size_t>(pc)];
  }
  return out;
}

std::string ModelAnswers::answer(std::string_view output) {
  std::string out;
  pending_.append(output);
  std::size_t pos = 0;
  while (pos < pending_.size()) {
    const std::size_t escape = pending_.find(kEsc, pos);
    // Text with no ESC is dropped; an incomplete sequence stays in pending_ from its ESC onward.
    if (escape == std::string::npos) {
      pos = pending_.size();
      break;
    }
    const std::size_t length = sequence_length(std::string_view(pending_).substr(escape));
    if (length == 0) {
      pos = escape;
      break;
    }
    answer_sequence(std::string_view(pending_).substr(escape, length), out);
    pos = escape + length;
  }
  pending_.erase(0, pos);
  return out;
}

void ModelAnswers::answer_sequence(std::string_view sequence, std::string& out) {
  if (model_.answers == Answers::kNothing) return;
  // Primary device attributes are answered unless the model gives no answers at all; the xterm
  // reply lists more features.
  if (sequence == "\x1b[c" || sequence == "\x1b[0c") {
    out += model_.answers == Answers::kLikeXterm ? "\x1b[?64;1;2;6;9;15;16;17;18;21;22;28c"
                                                 : "\x1b[?1;2c";
    return;
  }
  if (model_.answers != Answers::kLikeXterm) return;
  if (sequence.starts_with("\x1b[") && sequence.back() == 'm') {
    // Keeps the parameters, such as "48;2;1;2;3" from ESC[48;2;1;2;3m, for a later read-back.
    sgr_ = sequence.substr(2, sequence.size() - 3);
  } else if (sequence.starts_with("\x1bP+q")) {
    // Passes the hex-encoded names between ESC P + q and the two-byte terminator.
    answer_capability_query(sequence.substr(4, sequence.size() - 6), out);
  } else if (sequence == "\x1bP$qm\x1b\\") {
    // A 24-bit colour read back as xterm writes it; without direct colour
    // xterm keeps the nearest of its 256 instead.
    std::string kept = "0";
    // With direct colour, an SGR of 48;2;1;2;3 reads back as 0;48:2::1:2:3; without it, as
    // 0;48:5:16.
    if (sgr_.starts_with("48;2;")) {
      std::string rgb(sgr_.substr(5));
      for (char& c : rgb) c = c == ';' ? ':' : c;
      kept += model_.direct_colour ? ";48:2::" + rgb : ";48:5:16";
    }
    out += "\x1bP1$r" + kept + "m" + std::string(kSt);
  } else if (sequence.starts_with("\x1b]4;")) {
    answer_colour_query(sequence.substr(4, sequence.size() - 6), out);
  }
}

void ModelAnswers::answer_capability_query(std::string_view names, std::string& out) const {
  const std::string name = from_hex(names);
  std::string value;
  if (name == "colors" || name == "Co") {
    value = std::to_string(model_.colours);
  } else if (name == "RGB" && model_.direct_colour) {
    value = "8/8/8";
  } else {
    // Unknown names get the 0+r reply, which echoes the hex names.
    out += "\x1bP0+r" + std::string(names) + std::string(kSt);
    return;
  }
  // With 256 colours, the name "colors" is answered as 1+r636F6C6F7273=323536.
  out += "\x1bP1+r" + std::string(names) + "=" + to_hex(value) + std::string(kSt);
}

void ModelAnswers::answer_colour_query(std::string_view body, std::string& out) const {
  // index;?;index;? ...: one answer per colour, as xterm gives them.
  while (!body.empty()) {
    const std::size_t separator = body.find(';');
    if (separator == std::string_view::npos) return;
    const int index = std::stoi(std::string(body.substr(0, separator)));
    body.remove_prefix(separator + 1);
    const std::size_t next = body.find(';');
    // Skips the "?" field after each index.
    body.remove_prefix(next == std::string_view::npos ? body.size() : next + 1);
    escape::Rgb rgb;
    // Colours 0 to 15 come from the model's palette, and higher indices below the model's colour
    // count come from the xterm 256 table; any other index gets no answer.
    if (index < 16) {
      rgb = model_.palette[static_cast<std::size_t>(index)];
    } else if (index < model_.colours && index < 256) {
      rgb = escape::xterm256_rgb(index);
    } else {
      continue;
    }
    out += "\x1b]4;" + std::to_string(index) + ";" + x11_colour(rgb) + std::string(kSt);
  }
}

std::string ModelAnswers::emulator_reply(std::string_view piece) {
  // A DCS reply may arrive in several pieces; everything from ESC P up to the piece ending in ST
  // is swallowed.
  if (piece.starts_with("\x1bP")) in_emulator_string_ = true;
  if (in_emulator_string_) {
    if (piece.ends_with(kSt)) in_emulator_string_ = false;
    return "";
  }
  // The emulator's own device-attributes reply is dropped, since answer already replies as the
  // model says.
  if (piece.starts_with("\x1b[?") && piece.ends_with('c')) return "";
  return std::string(piece);
}

}  // namespace terminal_test
