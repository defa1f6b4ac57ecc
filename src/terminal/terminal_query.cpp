#include "terminal/terminal_query.h"

#include <charconv>

#include "console/utf8.h"
#include "terminal/control_string.h"

namespace terminal {
namespace {

constexpr char kEsc = '\x1b';
// Longer than any answer asked for: a sequence without an end beyond it is garbage.
constexpr std::size_t kMaxAnswerBytes = 4096;
// The background whose read-back proves 24-bit colour: no palette has it by chance.
constexpr std::string_view kProbeColour = "1;2;3";

std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// XTGETTCAP spells names and values in hex, two digits a byte.
std::optional<std::string> from_hex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const auto high = hex_digit(hex[i]);
    const auto low = hex_digit(hex[i + 1]);
    if (!high || !low) return std::nullopt;
    out += static_cast<char>(*high * 16 + *low);
  }
  return out;
}

std::string to_hex(std::string_view text) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0F];
  }
  return out;
}

std::optional<long> to_number(std::string_view text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The next field of `text` up to `separator`, removed from `text`.
std::string_view next_field(std::string_view& text, char separator) {
  const std::size_t end = text.find(separator);
  const std::string_view field = text.substr(0, end);
  text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  return field;
}

// The introducer of a sequence at the front of `bytes`, which begin a
// character: ESC and its byte, or an 8-bit control, as a byte or as U+0080
// to U+009F in UTF-8. Its 7-bit letter ('[', ']', 'P', ...) and length;
// nothing for none, a length of 0 while the next byte decides.
struct Introducer {
  char letter = 0;
  std::size_t length = 0;
};
std::optional<Introducer> introducer(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead == kEsc) {
    if (bytes.size() == 1) return Introducer{};
    return Introducer{bytes[1], 2};
  }
  std::size_t length = 0;
  unsigned char control = 0;
  if (lead >= 0x80 && lead <= 0x9F) {
    length = 1;
    control = lead;
  } else if (lead == 0xC2) {
    if (bytes.size() == 1) return Introducer{};
    control = static_cast<unsigned char>(bytes[1]);
    if (control < 0x80 || control > 0x9F) return std::nullopt;
    length = 2;
  } else {
    return std::nullopt;
  }
  return Introducer{static_cast<char>(control - 0x40), length};  // 0x9B is ESC [
}

}  // namespace

std::string terminal_questions() {
  std::string out;
  for (const std::string_view name : {"RGB", "Tc", "colors"}) {
    out += "\x1bP+q" + to_hex(name) + "\x1b\\";
  }
  out += "\x1b[48;2;" + std::string(kProbeColour) + "m\x1bP$qm\x1b\\\x1b[m";
  out += "\x1b]4";
  for (int colour = 0; colour < 16; ++colour) out += ';' + std::to_string(colour) + ";?";
  out += ";255;?\x1b\\";
  out += "\x1b[c";
  return out;
}

std::optional<Rgb> parse_x11_colour(std::string_view text) {
  if (!text.starts_with("rgb:")) return std::nullopt;
  text.remove_prefix(4);
  std::array<std::uint8_t, 3> components{};
  for (std::size_t i = 0; i < components.size(); ++i) {
    const std::string_view digits = next_field(text, '/');
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    unsigned value = 0;
    for (const char c : digits) {
      const auto digit = hex_digit(c);
      if (!digit) return std::nullopt;
      value = value * 16 + static_cast<unsigned>(*digit);
    }
    const unsigned largest = (1U << (4 * digits.size())) - 1;
    components[i] = static_cast<std::uint8_t>((value * 255 + largest / 2) / largest);
    if (i + 1 < components.size() && text.empty()) return std::nullopt;
  }
  if (!text.empty()) return std::nullopt;
  return Rgb{components[0], components[1], components[2]};
}

std::string AnswerReader::feed(std::string_view bytes) {
  pending_.append(bytes);
  std::string keys;
  const std::string_view all = pending_;
  std::size_t pos = 0;
  while (pos < all.size()) {
    const std::string_view rest = all.substr(pos);
    if (dropping_) {
      const ControlStringScan scan = scan_control_string(rest, after_ascii_);
      after_ascii_ = scan.after_ascii;
      pos += scan.used;
      if (scan.status == ControlStringScan::Status::kGoesOn) break;
      dropping_ = false;
      continue;
    }
    const auto start = introducer(rest);
    if (!start) {
      // Keys typed meanwhile, whole characters, up to the next sequence: a
      // byte that goes on a character is no 8-bit control.
      std::size_t length = 0;
      while (length < rest.size() && (length == 0 || !introducer(rest.substr(length)))) {
        const console::Utf8Read read = console::read_utf8(rest.substr(length));
        if (read.status == console::Utf8Read::Status::kIncomplete) break;
        length += read.length;
      }
      if (length == 0) break;  // the first bytes of a character: its rest decides
      keys.append(rest.substr(0, length));
      pos += length;
      continue;
    }
    if (start->length == 0) break;  // an Escape or 0xC2 that may begin an answer
    const std::size_t used = take_sequence(start->letter, start->length, rest, keys);
    if (used == 0) break;
    pos += used;
  }
  pending_.erase(0, pos);
  return keys;
}

std::size_t AnswerReader::take_sequence(char letter, std::size_t introducer_length,
                                        std::string_view bytes, std::string& keys) {
  const Introducer start{letter, introducer_length};
  if (start.letter == 'P' || start.letter == ']') {
    const ControlStringScan scan = scan_control_string(bytes.substr(start.length), true);
    if (scan.status == ControlStringScan::Status::kGoesOn) {
      if (bytes.size() <= kMaxAnswerBytes) return 0;  // wait for its end
      // Too long for any answer asked for: dropped, to its end however far.
      dropping_ = true;
      after_ascii_ = scan.after_ascii;
      return start.length + scan.used;
    }
    if (scan.status == ControlStringScan::Status::kEnded) {
      take_string(start.letter, bytes.substr(start.length, scan.body));
    }
    return start.length + scan.used;
  }
  if (start.letter == '[') {
    std::size_t i = start.length;
    while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x3F) ++i;
    if (i == bytes.size() && bytes.size() <= kMaxAnswerBytes) return 0;
    if (i < bytes.size() && bytes[i] == 'c' && i > start.length && bytes[start.length] == '?') {
      answers_.answered = true;  // the device attributes: the last answer
      return i + 1;
    }
    // A key's sequence, one broken off, or one too long for any: the
    // keyboard's decoder sorts it out, and drops the last whole.
    const std::size_t length = i < bytes.size() && bytes[i] >= 0x40 && bytes[i] <= 0x7E ? i + 1 : i;
    keys.append(bytes.substr(0, length));
    return length;
  }
  // Escape, or Alt with a key: the Escape alone, what follows on its own;
  // another 8-bit control: the keyboard's decoder drops it.
  const std::size_t length = bytes[0] == kEsc ? 1 : start.length;
  keys.append(bytes.substr(0, length));
  return length;
}

bool AnswerReader::done(std::uint32_t elapsed_ms) const {
  return answers_.answered || elapsed_ms >= kQueryBoundMs;
}

std::string AnswerReader::take_rest() {
  std::string rest;
  rest.swap(pending_);
  // A string too long for an answer goes on: the keyboard's decoder drops the rest of it.
  if (dropping_) rest.insert(0, "\x1b]");
  dropping_ = false;
  return rest;
}

TerminalAnswers AnswerReader::answers() const {
  TerminalAnswers out = answers_;
  std::array<Rgb, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    if (!colours_[i]) return out;
    palette[i] = *colours_[i];
  }
  out.palette = palette;
  return out;
}

void AnswerReader::take_string(char introducer, std::string_view body) {
  if (introducer == ']') {
    // OSC 4 ; index ; colour [; index ; colour ...]
    if (next_field(body, ';') != "4") return;
    while (!body.empty()) {
      const auto index = to_number(next_field(body, ';'));
      const auto colour = parse_x11_colour(next_field(body, ';'));
      if (!index || !colour) return;
      if (*index == 255) answers_.indexed_256 = true;
      if (*index >= 0 && *index < 16) colours_[static_cast<std::size_t>(*index)] = colour;
    }
    return;
  }
  if (body.starts_with("1+r")) {
    // XTGETTCAP: name=value pairs in hex, ';' between them.
    body.remove_prefix(3);
    while (!body.empty()) {
      std::string_view pair = next_field(body, ';');
      const auto name = from_hex(next_field(pair, '='));
      if (!name) return;
      if (*name == "RGB" || *name == "Tc") answers_.direct_colour = true;
      if (*name == "colors" || *name == "Co") {
        const auto text = from_hex(pair);
        const auto count = text ? to_number(*text) : std::nullopt;
        if (count && *count >= 256) answers_.indexed_256 = true;
        if (count && *count >= (1L << 24)) answers_.direct_colour = true;
      }
    }
    return;
  }
  // DECRQSS of the SGR. Terminals differ on the digit before "$r" and on
  // ':' or ';' between the colour's parts; the colour read back decides.
  if (body.size() > 3 && (body[0] == '0' || body[0] == '1') && body.substr(1, 2) == "$r" &&
      body.ends_with('m')) {
    std::string sgr(body.substr(3));
    for (char& c : sgr) c = c == ':' ? ';' : c;
    sgr = ';' + sgr;
    for (const std::string_view form : {";48;2;", ";48;2;;"}) {
      for (const char after : {';', 'm'}) {
        const std::string wanted = std::string(form) + std::string(kProbeColour) + after;
        if (sgr.find(wanted) != std::string::npos) answers_.direct_colour = true;
      }
    }
  }
}

}  // namespace terminal
