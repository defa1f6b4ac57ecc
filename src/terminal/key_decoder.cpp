#include "terminal/key_decoder.h"

#include <array>
#include <optional>
#include <utility>

#include "console/cp850.h"
#include "console/utf8.h"
#include "terminal/control_string.h"
#include "terminal/pc_keys.h"

namespace terminal {
namespace {

constexpr char kEsc = '\x1b';
// Far longer than any key sequence: more bytes without an end are garbage.
constexpr std::size_t kMaxPending = 256;

enum class Outcome {
  kKey,
  kDropped,
  kIncomplete,
  kStringBegins,  // OSC, DCS, APC, PM or SOS: drop up to its end
  kMaybeReport,   // CSI row;column R: a cursor report if one is expected, else `key` if any
  kLastAnswer,    // CSI ? ... c: the device attributes, the last of the start-up answers
};

// One step of decoding at the front of the pending bytes.
struct Step {
  Outcome outcome = Outcome::kIncomplete;
  std::size_t used = 0;
  console::KeyEvent key{};
  bool has_key = false;  // for kMaybeReport
  CursorReport report{};
};

Step found(console::KeyEvent key, std::size_t used) {
  return {Outcome::kKey, used, key};
}
Step dropped(std::size_t used) {
  return {Outcome::kDropped, used, {}};
}
Step incomplete() {
  return {};
}

Step found_or_dropped(std::optional<console::KeyEvent> key, std::size_t used) {
  return key ? found(*key, used) : dropped(used);
}

// One UTF-8 character (or control byte) at the front of `bytes`.
Step decode_character(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) return found(byte_key(lead), 1);
  const console::Utf8Read read = console::read_utf8(bytes);
  switch (read.status) {
    case console::Utf8Read::Status::kIncomplete:
      return incomplete();
    case console::Utf8Read::Status::kMalformed:
      return dropped(read.length);
    case console::Utf8Read::Status::kCharacter:
      break;
  }
  const auto cp850 = console::unicode_to_cp850(read.code_point);
  if (!cp850) return dropped(read.length);  // no such key on a PC
  return found(character_key(*cp850), read.length);
}

// Keys with a number before '~' (VT220, Linux console, rxvt); 25 to 34 are
// the shifted F3 to F10 of rxvt and of xterm's VT220 keyboard.
struct NumberedKey {
  std::uint8_t scan_code = 0;
  bool shift = false;
  bool enhanced = false;
};

std::optional<NumberedKey> numbered_key(int number) {
  switch (number) {
    case 1:  // VT220 Find
    case 7:  // rxvt
      return NumberedKey{scan::kHome, false, true};
    case 2:
      return NumberedKey{scan::kInsert, false, true};
    case 3:
      return NumberedKey{scan::kDelete, false, true};
    case 4:  // VT220 Select
    case 8:  // rxvt
      return NumberedKey{scan::kEnd, false, true};
    case 5:
      return NumberedKey{scan::kPageUp, false, true};
    case 6:
      return NumberedKey{scan::kPageDown, false, true};
    case 23:
      return NumberedKey{scan::kF11};
    case 24:
      return NumberedKey{scan::kF12};
    default:
      break;
  }
  constexpr std::array<int, 10> kF1ToF10 = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
  constexpr std::array<int, 8> kShiftF3ToF10 = {25, 26, 28, 29, 31, 32, 33, 34};
  for (std::size_t i = 0; i < kF1ToF10.size(); ++i) {
    if (kF1ToF10[i] == number) return NumberedKey{static_cast<std::uint8_t>(scan::kF1 + i)};
  }
  for (std::size_t i = 0; i < kShiftF3ToF10.size(); ++i) {
    if (kShiftF3ToF10[i] == number) {
      return NumberedKey{static_cast<std::uint8_t>(scan::kF1 + 2 + i), true};
    }
  }
  return std::nullopt;
}

// Cursor keys and F1 to F4 by their final byte, as CSI and SS3 share them.
std::optional<console::KeyEvent> lettered_key(char final_byte, Modifiers modifiers) {
  switch (final_byte) {
    case 'A':
      return function_key(scan::kUp, modifiers, true);
    case 'B':
      return function_key(scan::kDown, modifiers, true);
    case 'C':
      return function_key(scan::kRight, modifiers, true);
    case 'D':
      return function_key(scan::kLeft, modifiers, true);
    case 'H':
      return function_key(scan::kHome, modifiers, true);
    case 'F':
      return function_key(scan::kEnd, modifiers, true);
    case 'E':  // keypad 5 without Num Lock (xterm)
    case 'G':  // the same on the Linux console and PuTTY
      return function_key(scan::kKeypad5, modifiers, false);
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return function_key(static_cast<std::uint8_t>(scan::kF1 + final_byte - 'P'), modifiers,
                          false);
    default:
      return std::nullopt;
  }
}

// rxvt's cursor keys: CSI a to d with Shift, SS3 a to d with Ctrl.
std::optional<console::KeyEvent> rxvt_cursor_key(char final_byte, Modifiers modifiers) {
  if (final_byte < 'a' || final_byte > 'd') return std::nullopt;
  return lettered_key(static_cast<char>(final_byte - 'a' + 'A'), modifiers);
}

// One or two numbers separated by ';' (empty ones are 1); nothing for another byte.
std::optional<std::array<int, 2>> parameters(std::string_view text) {
  std::array<int, 2> values = {1, 1};
  std::size_t index = 0;
  int value = -1;
  for (const char c : text) {
    if (c == ';') {
      if (value >= 0) values[index] = value;
      if (++index == values.size()) return std::nullopt;  // no key has more
      value = -1;
    } else if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
      if (value > 9999) return std::nullopt;
    } else {
      return std::nullopt;  // private parameters: a report, not a key
    }
  }
  if (value >= 0) values[index] = value;
  return values;
}

std::optional<console::KeyEvent> csi_key(std::string_view parameter_text, char final_byte) {
  const auto values = parameters(parameter_text);
  if (!values) return std::nullopt;
  const Modifiers modifiers = Modifiers::from_parameter((*values)[1]);
  if (final_byte == 'Z') {  // Shift+Tab
    console::KeyEvent key = byte_key('\t');
    key.shift = true;
    return key;
  }
  // A number before the modifier (CSI 12;3 R) makes a report, not a key.
  const bool plain = (*values)[0] == 1;
  if (plain) {
    if (const auto key = lettered_key(final_byte, modifiers)) return key;
    if (const auto key = rxvt_cursor_key(final_byte, {.shift = true})) return key;
  }
  const auto numbered = numbered_key((*values)[0]);
  if (!numbered) return std::nullopt;
  Modifiers with = modifiers;
  switch (final_byte) {
    case '~':
      break;
    case '$':  // rxvt: Shift
      with = {.shift = true};
      break;
    case '^':  // rxvt: Ctrl
      with = {.ctrl = true};
      break;
    case '@':  // rxvt: Ctrl+Shift
      with = {.shift = true, .ctrl = true};
      break;
    default:
      return std::nullopt;
  }
  with.shift = with.shift || numbered->shift;
  return function_key(numbered->scan_code, with, numbered->enhanced);
}

// How many bytes one character of a mouse report takes at the front of
// `bytes`: a whole UTF-8 character (mode 1005), else one byte; 0 when it
// cannot tell yet.
std::size_t report_character_length(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const console::Utf8Read read = console::read_utf8(bytes);
  if (read.status == console::Utf8Read::Status::kIncomplete) return 0;
  return read.status == console::Utf8Read::Status::kCharacter ? read.length : 1;
}

// CSI M and three characters: button, column and row, each offset by 32;
// `used` is the length of CSI M.
Step decode_x10_mouse(std::string_view bytes, std::size_t used) {
  for (int i = 0; i < 3; ++i) {
    const std::size_t length = report_character_length(bytes.substr(used));
    if (length == 0) return incomplete();
    used += length;
  }
  return dropped(used);
}

Step maybe_report(std::string_view parameter_text, std::size_t used) {
  const auto values = parameters(parameter_text);
  Step step{Outcome::kMaybeReport, used, {}, false, {}};
  if (values) step.report = {(*values)[0], (*values)[1]};
  if (const auto key = csi_key(parameter_text, 'R')) {
    step.key = *key;
    step.has_key = true;
  }
  return step;
}

// CSI (ESC [, or its 8-bit form `start` bytes long) and then parameters,
// intermediates, one final byte.
Step decode_csi(std::string_view bytes, std::size_t start = 2) {
  if (bytes.size() > start && bytes[start] == 'M') return decode_x10_mouse(bytes, start + 1);
  if (bytes.size() > start && bytes[start] == '[') {  // Linux console F1 to F5: ESC [ [ A
    if (bytes.size() == start + 1) return incomplete();
    const char letter = bytes[start + 1];
    if (letter < 0x20 || letter > 0x7E) return dropped(start + 1);
    if (letter < 'A' || letter > 'E') return dropped(start + 2);
    return found(function_key(static_cast<std::uint8_t>(scan::kF1 + letter - 'A'), {}, false),
                 start + 2);
  }
  bool intermediates = false;
  for (std::size_t i = start; i < bytes.size(); ++i) {
    const char c = bytes[i];
    const std::string_view parameter_text = bytes.substr(start, i - start);
    if (c == '$' && !intermediates &&
        parameter_text.find_first_not_of("0123456789;") == std::string_view::npos) {
      return found_or_dropped(csi_key(parameter_text, c), i + 1);  // rxvt's Shift form
    }
    if (c >= 0x20 && c <= 0x3F) {  // parameters, then intermediates; a key has none of the latter
      intermediates = intermediates || c <= 0x2F;
      continue;
    }
    if (c >= 0x40 && c <= 0x7E) {
      if (intermediates) return dropped(i + 1);
      if (c == 'c' && parameter_text.starts_with('?')) return {Outcome::kLastAnswer, i + 1, {}};
      if (c == 'R' && parameter_text.find(';') != std::string_view::npos) {
        return maybe_report(parameter_text, i + 1);
      }
      return found_or_dropped(csi_key(parameter_text, c), i + 1);
    }
    return dropped(i);  // broken off: the byte starts something new
  }
  return incomplete();
}

// SS3 (ESC O, or its 8-bit form `start` bytes long), an optional modifier
// (older xterm: ESC O 5 A), one final byte.
Step decode_ss3(std::string_view bytes, std::size_t start = 2) {
  std::size_t i = start;
  int modifier = 1;
  if (i < bytes.size() && bytes[i] >= '1' && bytes[i] <= '9') {
    modifier = bytes[i] - '0';
    ++i;
  }
  if (i == bytes.size()) return incomplete();
  const char c = bytes[i];
  if (c < 0x40 || c > 0x7E) return dropped(i);
  const Modifiers modifiers = Modifiers::from_parameter(modifier);
  if (auto key = lettered_key(c, modifiers)) return found(*key, i + 1);
  if (auto key = rxvt_cursor_key(c, {.ctrl = true})) return found(*key, i + 1);
  return found_or_dropped(keypad_key(c), i + 1);
}

Step alt_of(Step step) {
  ++step.used;
  step.key = with_alt(step.key);
  return step;
}

Step decode_escape(std::string_view bytes) {
  if (bytes.size() == 1) return incomplete();
  switch (bytes[1]) {
    case ']':  // OSC
    case 'P':  // DCS
    case '_':  // APC
    case '^':  // PM
    case 'X':  // SOS
      return {Outcome::kStringBegins, 2, {}, false, {}};
    case '[':
      return decode_csi(bytes);
    case 'O':
      return decode_ss3(bytes);
    case kEsc: {
      // rxvt and others send Alt with a cursor key as ESC before its sequence.
      if (bytes.size() == 2) return incomplete();
      if (bytes[2] == '[' || bytes[2] == 'O') {
        const Step inner = decode_escape(bytes.substr(1));
        return inner.outcome == Outcome::kIncomplete ? inner : alt_of(inner);
      }
      return found(with_alt(byte_key(0x1B)), 2);
    }
    default: {
      const Step inner = decode_character(bytes.substr(1));
      return inner.outcome == Outcome::kIncomplete ? inner : alt_of(inner);
    }
  }
}

// How long the 8-bit control at the front of `bytes` is: a lone byte from
// 0x80 to 0x9F (no UTF-8 character begins with one), or U+0080 to U+009F
// in UTF-8, as a Latin-1 terminal's byte arrives here; 0 for none.
std::size_t c1_length(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead >= 0x80 && lead <= 0x9F) return 1;
  if (lead != 0xC2 || bytes.size() < 2) return 0;
  const auto next = static_cast<unsigned char>(bytes[1]);
  return next >= 0x80 && next <= 0x9F ? 2 : 0;
}

// A terminal that sends 8-bit controls: each as its 7-bit form, and no
// other one is a key.
Step decode_c1(std::string_view bytes, std::size_t length) {
  switch (static_cast<unsigned char>(bytes[length - 1])) {
    case 0x9B:
      return decode_csi(bytes, length);
    case 0x8F:
      return decode_ss3(bytes, length);
    case 0x90:  // DCS
    case 0x98:  // SOS
    case 0x9D:  // OSC
    case 0x9E:  // PM
    case 0x9F:  // APC
      return {Outcome::kStringBegins, length, {}, false, {}};
    default:
      return dropped(length);
  }
}

Step decode(std::string_view bytes) {
  if (bytes[0] == kEsc) return decode_escape(bytes);
  if (const std::size_t length = c1_length(bytes)) return decode_c1(bytes, length);
  return decode_character(bytes);
}

// What an unfinished sequence was once no more bytes came: Escape, or Alt
// with Escape, '[' or 'O'; anything longer is dropped.
std::optional<console::KeyEvent> resolve_after_timeout(std::string_view bytes) {
  if (bytes == "\x1b") return byte_key(0x1B);
  if (bytes.size() == 2 && bytes[0] == kEsc &&
      (bytes[1] == kEsc || bytes[1] == '[' || bytes[1] == 'O')) {
    return with_alt(byte_key(static_cast<std::uint8_t>(bytes[1])));
  }
  return std::nullopt;
}

// Whether `bytes` are the lead and some continuation bytes of one UTF-8
// character, after an Escape (Alt) or not.
bool is_unfinished_character(std::string_view bytes) {
  if (!bytes.empty() && bytes[0] == kEsc) bytes.remove_prefix(1);
  return !bytes.empty() && static_cast<unsigned char>(bytes[0]) >= 0xC2 &&
         decode_character(bytes).outcome == Outcome::kIncomplete;
}

}  // namespace

std::vector<console::KeyEvent> KeyDecoder::feed(std::string_view bytes) {
  pending_.append(bytes);
  std::vector<console::KeyEvent> keys;
  const std::string_view all = pending_;
  std::size_t pos = 0;
  while (pos < all.size()) {
    if (dropping_ != Dropping::kNothing) {
      const Dropping before = dropping_;
      pos += before == Dropping::kString ? skip_string(all.substr(pos))
                                         : skip_sequence(all.substr(pos));
      if (dropping_ == before) break;  // all taken, or an Escape waits for the byte after it
      continue;
    }
    const Step step = decode(all.substr(pos));
    if (step.outcome == Outcome::kIncomplete) break;
    if (step.outcome == Outcome::kKey) keys.push_back(step.key);
    if (step.outcome == Outcome::kLastAnswer) answers_owed_ = false;
    if (step.outcome == Outcome::kStringBegins) {
      dropping_ = Dropping::kString;
      string_after_ascii_ = true;
    }
    if (step.outcome == Outcome::kMaybeReport) {
      if (reports_expected_ > 0) {
        --reports_expected_;
        report_ = step.report;
      } else if (step.has_key) {
        keys.push_back(step.key);
      }
    }
    pos += step.used;
  }
  pending_.erase(0, pos);
  if (pending_.size() > kMaxPending) {
    // Only a control sequence's parameters go on so long: the rest of it goes too.
    pending_.clear();
    dropping_ = Dropping::kSequence;
  }
  return keys;
}

std::size_t KeyDecoder::skip_string(std::string_view bytes) {
  const ControlStringScan scan = scan_control_string(bytes, string_after_ascii_);
  string_after_ascii_ = scan.after_ascii;
  if (scan.status != ControlStringScan::Status::kGoesOn) dropping_ = Dropping::kNothing;
  return scan.used;
}

std::size_t KeyDecoder::skip_sequence(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (c >= 0x20 && c <= 0x3F) continue;  // parameters and intermediates
    dropping_ = Dropping::kNothing;
    return c >= 0x40 && c <= 0x7E ? i + 1 : i;  // its final byte, or something new
  }
  return bytes.size();
}

std::optional<std::uint32_t> KeyDecoder::timeout_ms() const {
  if (dropping_ != Dropping::kNothing) return kSequenceTimeoutMs;
  if (pending_.empty() || is_unfinished_character(pending_)) return std::nullopt;
  if ((pending_ == "\x1b" || pending_ == "\x1b\x1b") && !answers_owed_) return kEscapeTimeoutMs;
  return kSequenceTimeoutMs;
}

std::vector<console::KeyEvent> KeyDecoder::idle(std::uint32_t idle_ms) {
  std::vector<console::KeyEvent> keys;
  const auto timeout = timeout_ms();
  if (!timeout || idle_ms < *timeout) return keys;
  if (dropping_ != Dropping::kNothing) {
    dropping_ = Dropping::kNothing;  // a sequence the terminal never finished
    pending_.clear();
    return keys;
  }
  if (const auto key = resolve_after_timeout(pending_)) keys.push_back(*key);
  pending_.clear();
  answers_owed_ = false;  // what was waited for was a key: no answer is coming
  return keys;
}

std::optional<CursorReport> KeyDecoder::take_cursor_report() {
  return std::exchange(report_, std::nullopt);
}

}  // namespace terminal
