/*
 * Builds the JSON text of the console's tables for the page, as one object whose keys are written
 * one after another. Json appends the text and tracks whether the next value needs a comma before
 * it, and the helpers feed it colours and key entries. The physical keys come from three sources:
 * letters, digits and punctuation through the US key positions, F1 to F10 by arithmetic on the
 * scan code, and the rest from kOtherKeys with their enhanced bit.
 */
#include "web/page_tables.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "console/cell_grid.h"
#include "console/colours.h"
#include "console/cp850.h"
#include "console/scan_codes.h"
#include "console/us_keyboard.h"
#include "web/input_kinds.h"
#include "web/page_bridge.h"

namespace web {
namespace {

namespace scan = console::scan;

// The enhanced bit becomes the second number of the key's pair; the keypad's digit keys share
// their scan codes with the arrow block and differ only by it.
struct PhysicalKey {
  std::string_view code;
  std::uint8_t scan_code;
  bool enhanced = false;
};

// The keys whose KeyboardEvent.code is not named after the character they
// type on a US keyboard.
constexpr std::array kOtherKeys = std::to_array<PhysicalKey>({
    {"Escape", scan::kEscape},
    {"Backspace", scan::kBackspace},
    {"Tab", scan::kTab},
    {"Enter", scan::kEnter},
    {"ControlLeft", scan::kCtrl},
    {"ShiftLeft", scan::kLeftShift},
    {"ShiftRight", scan::kRightShift},
    {"AltLeft", scan::kAlt},
    {"CapsLock", scan::kCapsLock},
    {"NumLock", scan::kNumLock},
    {"ScrollLock", scan::kScrollLock},
    {"NumpadMultiply", scan::kKeypadStar},
    {"NumpadSubtract", scan::kKeypadMinus},
    {"NumpadAdd", scan::kKeypadPlus},
    {"Numpad7", scan::kHome},
    {"Numpad8", scan::kUp},
    {"Numpad9", scan::kPageUp},
    {"Numpad4", scan::kLeft},
    {"Numpad5", scan::kKeypad5},
    {"Numpad6", scan::kRight},
    {"Numpad1", scan::kEnd},
    {"Numpad2", scan::kDown},
    {"Numpad3", scan::kPageDown},
    {"Numpad0", scan::kInsert},
    {"NumpadDecimal", scan::kDelete},
    {"IntlBackslash", scan::kLessThan},
    {"F11", scan::kF11},
    {"F12", scan::kF12},
    {"NumpadEnter", scan::kEnter, true},
    {"ControlRight", scan::kCtrl, true},
    {"NumpadDivide", scan::kKeypadSlash, true},
    {"AltRight", scan::kAlt, true},
    {"Home", scan::kHome, true},
    {"ArrowUp", scan::kUp, true},
    {"PageUp", scan::kPageUp, true},
    {"ArrowLeft", scan::kLeft, true},
    {"ArrowRight", scan::kRight, true},
    {"End", scan::kEnd, true},
    {"ArrowDown", scan::kDown, true},
    {"PageDown", scan::kPageDown, true},
    {"Insert", scan::kInsert, true},
    {"Delete", scan::kDelete, true},
});

// The keys named after their US character: KeyA, Digit1, Minus, ...
constexpr std::array kCharacterKeys = std::to_array<std::pair<std::string_view, char>>({
    {"Minus", '-'},
    {"Equal", '='},
    {"BracketLeft", '['},
    {"BracketRight", ']'},
    {"Semicolon", ';'},
    {"Quote", '\''},
    {"Backquote", '`'},
    {"Backslash", '\\'},
    {"Comma", ','},
    {"Period", '.'},
    {"Slash", '/'},
    {"Space", ' '},
});

// The keys that type a control character without printing one, by their
// KeyboardEvent.key name, wherever they sit (the keypad's Enter as well).
constexpr std::array kControlKeys = std::to_array<std::pair<std::string_view, char>>({
    {"Enter", '\r'},
    {"Backspace", '\b'},
    {"Tab", '\t'},
    {"Escape", '\x1B'},
});

// Appends JSON text in order. first_ says whether the next value or key opens its container, so
// separate() knows when to put a comma. For example, open('{'), key("a"), item(1), key("b") gives
// {"a":1,"b": because open and key each leave first_ set, so neither "a" nor 1 gets a comma, but
// the second key does.
class Json {
 public:
  void raw(std::string_view text) { text_ += text; }
  void number(int value) { text_ += std::to_string(value); }
  void key(std::string_view name) {
    separate();
    text_ += '"';
    text_ += name;
    text_ += "\":";
    first_ = true;
  }
  void open(char bracket) {
    separate();
    text_ += bracket;
    first_ = true;
  }
  void close(char bracket) {
    text_ += bracket;
    // A closed container is a finished value, so whatever follows it in the parent needs a comma.
    first_ = false;
  }
  void item(int value) {
    separate();
    number(value);
  }
  void pair(int a, int b) {
    open('[');
    item(a);
    item(b);
    close(']');
  }
  void string(std::string_view value) {
    separate();
    text_ += '"';
    text_ += value;
    text_ += '"';
  }
  std::string take() { return std::move(text_); }

 private:
  void separate() {
    if (!first_) text_ += ',';
    first_ = false;
  }

  std::string text_;
  bool first_ = true;
};

// Two lowercase hex digits per channel, high nibble first: red 200 gives 200 >> 4 = 12 ('c') and
// 200 & 15 = 8 ('8'), so {200, 0, 255} becomes "#c800ff".
std::string hex_colour(console::Rgb rgb) {
  constexpr std::string_view kDigits = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
    text += kDigits[part >> 4];
    text += kDigits[part & 15];
  }
  return text;
}

void physical_key(Json& json, std::string_view code, console::KeyPosition position, bool enhanced) {
  json.key(code);
  json.pair(position.scan_code, enhanced ? 1 : 0);
}

}  // namespace

std::string page_tables_json() {
  Json json;
  json.open('{');
  json.key("columns");
  json.item(console::kScreenWidth);
  json.key("rows");
  json.item(console::kScreenHeight);

  json.key("palette");
  json.open('[');
  for (const console::Rgb& colour : console::kPcPalette) json.string(hex_colour(colour));
  json.close(']');

  json.key("flags");
  json.open('{');
  const std::array<std::pair<std::string_view, std::int32_t>, 6> flags = {{
      {"shift", key_flag::kShift},
      {"ctrl", key_flag::kCtrl},
      {"leftAlt", key_flag::kLeftAlt},
      {"rightAlt", key_flag::kRightAlt},
      {"enhanced", key_flag::kEnhanced},
      {"released", key_flag::kReleased},
  }};
  for (const auto& [name, bit] : flags) {
    json.key(name);
    json.item(bit);
  }
  json.close('}');

  json.key("inputKinds");
  json.open('{');
  // Keyed by table_key and valued by the name the bridge gets, e.g. "wholeNumber":"whole-number".
  for (const InputKindName& entry : kInputKindNames) {
    json.key(entry.table_key);
    json.string(entry.name);
  }
  json.close('}');

  // Indexed by an ASCII character's value, giving the US key that types it and whether it needs
  // Shift.
  const auto& us = console::kUsKeyPositions;
  json.key("codes");
  json.open('{');
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    // Upper-cases the letter: 'c' - 'a' + 'A' = 'C' gives "KeyC". The trailing NUL ends the
    // string_view that code.data() becomes.
    const std::array<char, 5> code = {'K', 'e', 'y', static_cast<char>(letter - 'a' + 'A'), '\0'};
    physical_key(json, code.data(), us[static_cast<unsigned char>(letter)], false);
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    // Five letters, the digit and a NUL make seven chars, e.g. "Digit7".
    const std::array<char, 7> code = {'D', 'i', 'g', 'i', 't', digit, '\0'};
    physical_key(json, code.data(), us[static_cast<unsigned char>(digit)], false);
  }
  for (const auto& [code, character] : kCharacterKeys) {
    physical_key(json, code, us[static_cast<unsigned char>(character)], false);
  }
  // F1 to F10 take kF1 plus 0 to 9, so their scan codes must run on without gaps; F11 and F12 come
  // from kOtherKeys.
  for (int f = 0; f < 10; ++f) {
    const std::string code = "F" + std::to_string(f + 1);
    physical_key(json, code, {static_cast<std::uint8_t>(scan::kF1 + f)}, false);
  }
  for (const PhysicalKey& key : kOtherKeys) {
    physical_key(json, key.code, {key.scan_code}, key.enhanced);
  }
  json.close('}');

  json.key("controls");
  json.open('{');
  // Each character goes out as its number, so Enter is 13 and Escape is 27.
  for (const auto& [key, character] : kControlKeys) {
    json.key(key);
    json.item(character);
  }
  json.close('}');

  json.key("glyphs");
  json.open('[');
  // Exactly 256 numbers: the index is the code page 850 byte, and the value is the code point of
  // its glyph.
  for (int byte = 0; byte < 256; ++byte)
    json.item(static_cast<int>(console::pc_glyph(static_cast<std::uint8_t>(byte))));
  json.close(']');

  json.key("ascii");
  json.open('[');
  // One pair for each entry of the US table, in index order, so the page finds a character's key
  // by its code.
  for (const console::KeyPosition& position : us)
    json.pair(position.scan_code, position.shift ? 1 : 0);
  json.close(']');
  json.close('}');
  return json.take();
}

}  // namespace web
