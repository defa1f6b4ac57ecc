/*
 * Tests the KeyDecoder, which turns terminal input bytes into KeyEvents carrying a character, a
 * scan code and modifier flags. A shared table pairs byte strings with the keys they must yield.
 * These strings come from xterm, VT220, the Linux console and rxvt, and include replies the
 * terminal sends on its own. Each row is decoded in one read, split at every position and byte by
 * byte, and must leave nothing pending. Further tests drive time through idle(): a lone Escape or
 * an unfinished sequence yields its result only at the timeout reported by timeout_ms(), a partial
 * UTF-8 character waits with no timeout, and sequences of any length are dropped whole.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace console {

// Failures show the keys, not their bytes.
void PrintTo(const KeyEvent& key, std::ostream* os) {
  *os << "{char " << int{key.character} << ", scan " << int{key.scan_code}
      << (key.shift ? ", shift" : "") << (key.ctrl ? ", ctrl" : "") << (key.left_alt ? ", alt" : "")
      << (key.enhanced ? ", enhanced" : "") << "}";
}

}  // namespace console

namespace terminal {
namespace {

using console::KeyEvent;
using Keys = std::vector<KeyEvent>;

// Sets only the character, the scan code and optionally shift; enhanced, ctrl and left_alt keep
// whatever KeyEvent initialises them to.
KeyEvent plain(std::uint8_t character, std::uint8_t scan_code, bool shift = false) {
  KeyEvent key;
  key.character = character;
  key.scan_code = scan_code;
  key.shift = shift;
  return key;
}

// A Ctrl key carries the control character itself, with the scan code of its letter: ctrl a is
// character 1 with 'a''s scan code 30.
KeyEvent ctrl(std::uint8_t character, std::uint8_t scan_code) {
  KeyEvent key = plain(character, scan_code);
  key.ctrl = true;
  return key;
}

// Designated initialisers pick single modifiers, as in {.ctrl = true}; the aggregate form {true,
// true, true} sets all three in field order: shift, alt, ctrl.
struct Mods {
  bool shift = false;
  bool alt = false;
  bool ctrl = false;
};

// A key without a character; `enhanced` for the separate cursor block.
KeyEvent special(std::uint8_t scan_code, bool enhanced, Mods mods = {}) {
  // Character 0 marks a key that types nothing; the Mods fields map onto shift, left_alt and ctrl.
  KeyEvent key = plain(0, scan_code, mods.shift);
  key.enhanced = enhanced;
  key.left_alt = mods.alt;
  key.ctrl = mods.ctrl;
  return key;
}

KeyEvent cursor(std::uint8_t scan_code, Mods mods = {}) {
  return special(scan_code, true, mods);
}
KeyEvent fkey(int n, Mods mods = {}) {
  // F1 to F10 count on from 58, so F1 is 59, F5 is 63 and F10 is 68; F11 and F12 use 76 + n
  // instead.
  const int scan = n <= 10 ? 58 + n : 76 + n;  // F11, F12: 87, 88
  return special(static_cast<std::uint8_t>(scan), false, mods);
}

// Alt as the decoder reports it: the left Alt flag set, with the key otherwise unchanged.
KeyEvent alt(KeyEvent key) {
  key.left_alt = true;
  return key;
}

// Scan codes of the cursor block; the application-mode keypad rows reuse some of them with a
// character, as keypad 0 with kInsert's 82 and keypad 9 with kPageUp's 73.
constexpr std::uint8_t kUp = 72, kDown = 80, kLeft = 75, kRight = 77, kHome = 71, kEnd = 79;
constexpr std::uint8_t kInsert = 82, kDelete = 83, kPageUp = 73, kPageDown = 81;
// What a lone Escape becomes after its timeout, and the key that Alt+Escape wraps.
const KeyEvent kEscape = plain(27, 1);
// One key, whether the terminal sends DEL or BS.
const KeyEvent kBackspace = plain(8, 14);

// A name for failure messages, the bytes as a terminal sends them, and the keys they must yield in
// order; an empty list means the bytes give no key at all.
struct Case {
  const char* name;
  std::string bytes;
  Keys keys;
};

// Built once on first use and returned by reference, so both table tests share it.
const std::vector<Case>& cases() {
  static const std::vector<Case> table = {
      {"letter", "a", {plain('a', 30)}},
      {"capital", "A", {plain('A', 30, true)}},
      {"digit", "7", {plain('7', 8)}},
      {"full stop", ".", {plain('.', 52)}},
      {"space", " ", {plain(' ', 57)}},
      {"enter", "\r", {plain(13, 28)}},
      {"backspace as DEL", "\x7f", {kBackspace}},
      {"backspace as BS", "\x08", {kBackspace}},
      {"tab", "\t", {plain(9, 15)}},
      {"ctrl a", "\x01", {ctrl(1, 30)}},
      {"ctrl s is a key", "\x13", {ctrl(19, 31)}},
      {"ctrl q is a key", "\x11", {ctrl(17, 16)}},
      {"umlaut", "\xC3\xA4", {plain(0x84, 0)}},
      {"sharp s", "\xC3\x9F", {plain(0xE1, 0)}},
      {"capital umlaut", "\xC3\x9C", {plain(0x9A, 0)}},
      {"euro sign has no key", "\xE2\x82\xAC", {}},
      {"emoji has no key", "\xF0\x9F\x98\x80", {}},
      {"text", "ab1", {plain('a', 30), plain('b', 48), plain('1', 2)}},
      // xterm, normal and application cursor mode
      {"up", "\x1b[A", {cursor(kUp)}},
      {"down", "\x1b[B", {cursor(kDown)}},
      {"right ss3", "\x1bOC", {cursor(kRight)}},
      {"left ss3", "\x1bOD", {cursor(kLeft)}},
      {"ctrl right", "\x1b[1;5C", {cursor(kRight, {.ctrl = true})}},
      {"shift left", "\x1b[1;2D", {cursor(kLeft, {.shift = true})}},
      {"alt up", "\x1b[1;3A", {cursor(kUp, {.alt = true})}},
      {"ctrl shift alt down", "\x1b[1;8B", {cursor(kDown, {true, true, true})}},
      {"old xterm shift up", "\x1bO2A", {cursor(kUp, {.shift = true})}},
      {"home", "\x1b[H", {cursor(kHome)}},
      {"end", "\x1b[F", {cursor(kEnd)}},
      {"home ss3", "\x1bOH", {cursor(kHome)}},
      {"ctrl end", "\x1b[1;5F", {cursor(kEnd, {.ctrl = true})}},
      // VT220 and Linux console
      {"home vt220", "\x1b[1~", {cursor(kHome)}},
      {"end vt220", "\x1b[4~", {cursor(kEnd)}},
      {"insert", "\x1b[2~", {cursor(kInsert)}},
      {"delete", "\x1b[3~", {cursor(kDelete)}},
      {"ctrl delete", "\x1b[3;5~", {cursor(kDelete, {.ctrl = true})}},
      {"page up", "\x1b[5~", {cursor(kPageUp)}},
      {"page down", "\x1b[6~", {cursor(kPageDown)}},
      {"f1 xterm", "\x1bOP", {fkey(1)}},
      {"f4 xterm", "\x1bOS", {fkey(4)}},
      {"shift f1 xterm", "\x1b[1;2P", {fkey(1, {.shift = true})}},
      {"old xterm shift f1", "\x1bO2P", {fkey(1, {.shift = true})}},
      {"f1 vt220", "\x1b[11~", {fkey(1)}},
      {"f5", "\x1b[15~", {fkey(5)}},
      {"f6", "\x1b[17~", {fkey(6)}},
      {"f10", "\x1b[21~", {fkey(10)}},
      {"f11", "\x1b[23~", {fkey(11)}},
      {"f12", "\x1b[24~", {fkey(12)}},
      {"ctrl f12", "\x1b[24;5~", {fkey(12, {.ctrl = true})}},
      {"f1 linux console", "\x1b[[A", {fkey(1)}},
      {"f5 linux console", "\x1b[[E", {fkey(5)}},
      {"keypad 5 xterm", "\x1b[E", {special(76, false)}},
      {"keypad 5 linux console", "\x1b[G", {special(76, false)}},
      // rxvt
      {"home rxvt", "\x1b[7~", {cursor(kHome)}},
      {"end rxvt", "\x1b[8~", {cursor(kEnd)}},
      {"shift up rxvt", "\x1b[a", {cursor(kUp, {.shift = true})}},
      {"ctrl left rxvt", "\x1bOd", {cursor(kLeft, {.ctrl = true})}},
      {"shift insert rxvt", "\x1b[2$", {cursor(kInsert, {.shift = true})}},
      {"ctrl delete rxvt", "\x1b[3^", {cursor(kDelete, {.ctrl = true})}},
      {"ctrl shift home rxvt", "\x1b[7@", {cursor(kHome, {.shift = true, .ctrl = true})}},
      {"ctrl f1 rxvt", "\x1b[11^", {fkey(1, {.ctrl = true})}},
      {"shift f3 rxvt", "\x1b[25~", {fkey(3, {.shift = true})}},
      {"shift f10 rxvt", "\x1b[34~", {fkey(10, {.shift = true})}},
      {"shift f12 rxvt", "\x1b[24$", {fkey(12, {.shift = true})}},
      {"alt up rxvt", "\x1b\x1b[A", {cursor(kUp, {.alt = true})}},
      // shift+tab and the keypad in application mode
      {"shift tab", "\x1b[Z", {plain(9, 15, true)}},
      {"keypad 0", "\x1bOp", {plain('0', 82)}},
      {"keypad 9", "\x1bOy", {plain('9', 73)}},
      {"keypad enter", "\x1bOM", {[] {
         // Keypad Enter has main Enter's character and scan code and differs only by the enhanced
         // flag.
         KeyEvent key = plain(13, 28);
         key.enhanced = true;
         return key;
       }()}},
      {"keypad star", "\x1bOj", {plain('*', 55)}},
      {"keypad minus", "\x1bOm", {plain('-', 74)}},
      // Alt as ESC before the key
      {"alt letter", "\x1bx", {alt(plain('x', 45))}},
      {"alt digit",
       "\x1b"
       "1",
       {alt(plain('1', 2))}},
      {"alt backspace", "\x1b\x7f", {alt(kBackspace)}},
      {"alt umlaut", "\x1b\xC3\xB6", {alt(plain(0x94, 0))}},
      {"alt enter", "\x1b\r", {alt(plain(13, 28))}},
      // keys in a row, as one read delivers them
      {"mixed",
       "a\x1b[Bb\x1bOPc",
       {plain('a', 30), cursor(kDown), plain('b', 48), fkey(1), plain('c', 46)}},
      // garbage is dropped whole, never typed
      {"device attributes report", "\x1b[?1;2c", {}},
      {"unknown tilde key", "\x1b[99~x", {plain('x', 45)}},
      {"bracketed paste marker", "\x1b[200~", {}},
      {"intermediate byte", "\x1b[1 qz", {plain('z', 44)}},
      {"parameter after an intermediate", "\x1b[1 2qz", {plain('z', 44)}},
      {"unknown ss3", "\x1bOzq", {plain('q', 16)}},
      {"unknown linux key", "\x1b[[Zq", {plain('q', 16)}},
      {"long sequence",
       "\x1b[1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23Ax",
       {plain('x', 45)}},
      {"sequence broken by escape", "\x1b[1;\x1b[A", {cursor(kUp)}},
      // what the terminal sends on its own is dropped whole, and the key after it is right
      {"x10 mouse click",
       "\x1b[M jn"
       "a",
       {plain('a', 30)}},
      {"x10 mouse click beyond column 95",
       "\x1b[M \xC0\x30"
       "a",
       {plain('a', 30)}},
      {"utf-8 mouse click in column 200",
       "\x1b[M \xC3\xA8\x30"
       "a",
       {plain('a', 30)}},
      {"sgr mouse press and release", "\x1b[<0;12;20M\x1b[<0;12;20mj", {plain('j', 36)}},
      {"urxvt mouse click", "\x1b[32;12;20Mn", {plain('n', 49)}},
      {"osc colour reply ended by st", "\x1b]11;rgb:0000/0000/0000\x1b\\a", {plain('a', 30)}},
      {"osc reply ended by bel", "\x1b]10;rgb:ffff/ffff/ffff\aa", {plain('a', 30)}},
      {"dcs reply", "\x1bP1$r0;1m\x1b\\\x1b[A", {cursor(kUp)}},
      {"apc string", "\x1b_Gi=1;OK\x1b\\j", {plain('j', 36)}},
      {"pm and sos strings", "\x1b^pm\x1b\\\x1bXsos\x1b\\j", {plain('j', 36)}},
      {"string longer than any sequence",
       "\x1b]52;c;" + std::string(1000, 'Q') +
           "\x07"
           "a",
       {plain('a', 30)}},
      {"string cancelled by can",
       "\x1b]11;rgb\x18"
       "a",
       {plain('a', 30)}},
      {"string broken off by a new sequence", "\x1b]11;rgb\x1b[A", {cursor(kUp)}},
      // the same with 8-bit introducers, as bytes or as UTF-8 (a Latin-1
      // terminal's byte converted on its way in)
      {"8-bit cursor report",
       "\x9b"
       "5;10Ra",
       {plain('a', 30)}},
      {"8-bit device attributes as utf-8",
       "\xc2\x9b"
       "?1;2ca",
       {plain('a', 30)}},
      {"8-bit key",
       "\xc2\x9b"
       "A\x8f"
       "P",
       {cursor(kUp), fkey(1)}},
      {"8-bit osc ended by 8-bit st",
       "\x9d"
       "11;rgb:0000/0000/0000\x9c"
       "a\xc2\x9d"
       "10;rgb:ffff/ffff/ffff\xc2\x9c"
       "b",
       {plain('a', 30), plain('b', 48)}},
      {"8-bit osc with a character whose byte looks like st",
       "\xc2\x9d"
       "2;\xc5\x9c\x07"
       "a",
       {plain('a', 30)}},
      {"8-bit dcs reply",
       "\x90"
       "1$r0;1m\x1b\\\x1b[A",
       {cursor(kUp)}},
      {"other c1 controls",
       "\xc2\x85\x84"
       "a",
       {plain('a', 30)}},
      {"cursor report not in row 1",
       "\x1b[12;3R"
       "a",
       {plain('a', 30)}},
      {"alt f3 looks like a report from row 1", "\x1b[1;3R", {fkey(3, {.alt = true})}},
      {"sequence broken by a control", "\x1b[1\r", {plain(13, 28)}},
      {"stray continuation byte",
       "\x80"
       "a",
       {plain('a', 30)}},
      {"invalid lead byte",
       "\xFF"
       "a",
       {plain('a', 30)}},
      {"overlong nul",
       "\xE0\x80\x80"
       "a",
       {plain('a', 30)}},
      {"overlong four-byte umlaut",
       "\xF0\x80\x83\xB6"
       "a",
       {plain('a', 30)}},
      {"surrogate",
       "\xED\xA0\x80"
       "a",
       {plain('a', 30)}},
      {"truncated character",
       "\xC3"
       "a",
       {plain('a', 30)}},
  };
  return table;
}

// Feeds bytes in pieces that end at each cut in turn and then at the end; cuts {2} on "\x1b[A"
// feed "\x1b[" and then "A". idle() is never called, so a row can expect only keys that feed alone
// produces. The pending() check shows that nothing is held over after the last piece.
Keys decode_in_pieces(const std::string& bytes, std::vector<std::size_t> cuts) {
  KeyDecoder decoder;
  Keys keys;
  std::size_t from = 0;
  cuts.push_back(bytes.size());
  for (const std::size_t cut : cuts) {
    // Pieces are views into bytes, so nothing is copied per piece.
    const Keys part = decoder.feed(std::string_view(bytes).substr(from, cut - from));
    keys.insert(keys.end(), part.begin(), part.end());
    from = cut;
  }
  EXPECT_FALSE(decoder.pending());
  return keys;
}

TEST(KeyDecoderTest, DecodesEachSequenceInOneRead) {
  for (const Case& c : cases()) {
    // Empty cuts mean one piece holding every byte.
    EXPECT_EQ(decode_in_pieces(c.bytes, {}), c.keys) << c.name;
  }
}

TEST(KeyDecoderTest, DecodesTheSameWhereverAReadSplitsIt) {
  for (const Case& c : cases()) {
    // Each single split point from 1 to size - 1: for "\x1bOP" that is "\x1b"+"OP" and
    // "\x1bO"+"P", and both must match the one-read result.
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) {
      EXPECT_EQ(decode_in_pieces(c.bytes, {cut}), c.keys) << c.name << ", split at " << cut;
    }
    // Then every cut at once, so each feed call gets exactly one byte.
    std::vector<std::size_t> every_byte;
    for (std::size_t cut = 1; cut < c.bytes.size(); ++cut) every_byte.push_back(cut);
    EXPECT_EQ(decode_in_pieces(c.bytes, every_byte), c.keys) << c.name << ", byte by byte";
  }
}

TEST(KeyDecoderTest, LoneEscapeWaitsForTheTimeout) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.feed("\x1b"), Keys{});
  // One millisecond short of kEscapeTimeoutMs the Escape is still held, since more bytes may
  // follow it.
  EXPECT_EQ(decoder.idle(kEscapeTimeoutMs - 1), Keys{});
  EXPECT_TRUE(decoder.pending());
  // At exactly the timeout the held Escape comes out as the Escape key.
  EXPECT_EQ(decoder.idle(kEscapeTimeoutMs), Keys{kEscape});
  EXPECT_FALSE(decoder.pending());
  // Once the Escape is out, the next letter is plain and carries no Alt.
  EXPECT_EQ(decoder.feed("a"), Keys{plain('a', 30)});
}

TEST(KeyDecoderTest, UnfinishedSequencesAfterTheirTimeout) {
  const struct {
    const char* name;
    std::string bytes;
    std::uint32_t timeout_ms;
    Keys keys;
  } table[] = {
      {"alt escape", "\x1b\x1b", kEscapeTimeoutMs, {alt(kEscape)}},
      {"alt bracket", "\x1b[", kSequenceTimeoutMs, {alt(plain('[', 26))}},
      {"alt capital o", "\x1bO", kSequenceTimeoutMs, {alt(plain('O', 24, true))}},
      {"partial sequence", "\x1b[1;5", kSequenceTimeoutMs, {}},
      {"partial mouse report", "\x1b[M j", kSequenceTimeoutMs, {}},
      {"string never ended", "\x1b]11;rgb:00", kSequenceTimeoutMs, {}},
      {"string ending in escape", "\x1bP1$r\x1b", kSequenceTimeoutMs, {}},
  };
  // For each row, timeout_ms() must name the timeout that applies, one millisecond less yields
  // nothing, and the full timeout gives the row's keys. Bytes that can be read as Alt plus a key
  // become that key; bytes that can only be part of a sequence give nothing.
  for (const auto& c : table) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed(c.bytes), Keys{}) << c.name;
    EXPECT_EQ(decoder.timeout_ms(), c.timeout_ms) << c.name;
    EXPECT_EQ(decoder.idle(c.timeout_ms - 1), Keys{}) << c.name;
    EXPECT_TRUE(decoder.pending()) << c.name;
    EXPECT_EQ(decoder.idle(c.timeout_ms), c.keys) << c.name;
    EXPECT_FALSE(decoder.pending()) << c.name;
    // The decoder is back at rest, so the next letter is not joined to what came before.
    EXPECT_EQ(decoder.feed("a"), Keys{plain('a', 30)}) << c.name;
  }
}

// Over a slow or lossy link the bytes of one key arrive with gaps longer
// than the Escape timeout: a character waits for its rest however long, a
// sequence for the sequence timeout.
TEST(KeyDecoderTest, ASlowLinkSplitsNoKey) {
  // A minute is far beyond both timeouts, so the character rows show that a character waits
  // without limit.
  constexpr std::uint32_t kMinute = 60'000;
  const struct {
    const char* name;
    std::vector<std::string> pieces;
    std::uint32_t gap_ms;
    Keys keys;
  } table[] = {
      {"umlaut", {"\xC3", "\xA4"}, kMinute, {plain(0x84, 0)}},
      {"three-byte character", {"\xE2", "\x96", "\x91"}, kMinute, {plain(0xB0, 0)}},
      {"alt umlaut", {"\x1b\xC3", "\xB6"}, kMinute, {alt(plain(0x94, 0))}},
      {"cursor left", {"\x1b[", "D"}, kSequenceTimeoutMs - 1, {cursor(kLeft)}},
      {"ctrl right",
       {"\x1b[1;", "5", "C"},
       kSequenceTimeoutMs - 1,
       {cursor(kRight, {.ctrl = true})}},
      {"f1", {"\x1bO", "P"}, kSequenceTimeoutMs - 1, {fkey(1)}},
      {"osc reply", {"\x1b]11;", "rgb:0/0/0\x1b", "\\"}, kSequenceTimeoutMs - 1, {}},
  };
  for (const auto& c : table) {
    KeyDecoder decoder;
    Keys keys;
    for (const std::string& piece : c.pieces) {
      // The gap comes before each piece, including the first, when nothing is held yet.
      EXPECT_EQ(decoder.idle(c.gap_ms), Keys{}) << c.name;
      const Keys part = decoder.feed(piece);
      keys.insert(keys.end(), part.begin(), part.end());
    }
    EXPECT_EQ(keys, c.keys) << c.name;
    EXPECT_FALSE(decoder.pending()) << c.name;
  }
  // A lead byte waits with no timeout, but a following byte that cannot continue it ends the wait:
  // the lead is dropped and the 'a' is typed.
  KeyDecoder decoder;
  EXPECT_EQ(decoder.feed("\xC3"), Keys{});
  EXPECT_EQ(decoder.timeout_ms(), std::nullopt) << "a character has no timeout";
  EXPECT_EQ(decoder.feed("a"), Keys{plain('a', 30)}) << "a byte that cannot continue it ends it";
}

TEST(KeyDecoderTest, ACursorReportIsOneOnlyWhileExpected) {
  KeyDecoder decoder;
  // Only after this call is CSI 1;3 R taken as a cursor report instead of a key.
  decoder.expect_cursor_report();
  // The key in front passes through at once, while the report's start waits for its final R.
  EXPECT_EQ(decoder.feed("j\x1b[1;3"), Keys{plain('j', 36)});
  EXPECT_EQ(decoder.take_cursor_report(), std::nullopt) << "not complete yet";
  EXPECT_EQ(decoder.feed("Rn"), Keys{plain('n', 49)});
  // The report's two parameters 1 and 3, in the order they came.
  EXPECT_EQ(decoder.take_cursor_report(), (CursorReport{1, 3}));
  // Taking the report clears it, so a second take finds nothing.
  EXPECT_EQ(decoder.take_cursor_report(), std::nullopt);
  // One report per expectation: the same bytes afterwards are Alt+F3, as in the table row that
  // looks like a report from row 1.
  EXPECT_EQ(decoder.feed("\x1b[1;3R"), Keys{fkey(3, {.alt = true})}) << "answered: Alt+F3 again";
}

TEST(KeyDecoderTest, EscapeFollowedInTimeIsAlt) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.feed("\x1b"), Keys{});
  EXPECT_EQ(decoder.idle(kEscapeTimeoutMs / 2), Keys{});
  // A key that arrives within the Escape timeout joins the Escape as one Alt key.
  EXPECT_EQ(decoder.feed("j"), Keys{alt(plain('j', 36))});
}

// However long a sequence goes on, it is dropped whole: none of it is typed,
// and the key after its end is; memory stays small. Only the sequence
// timeout ends an endless one.
TEST(KeyDecoderTest, ASequenceIsDroppedWholeHoweverLong) {
  // "1" followed by 9999 copies of ";1", then the final A: 20002 bytes with the introducer.
  const std::string many_parameters = "\x1b[" + [] {
    std::string out = "1";
    for (int i = 1; i < 10000; ++i) out += ";1";
    return out;
  }() + "A";
  // A 1 MiB body for the string sequences.
  const std::string long_body(1 << 20, 'r');
  const struct {
    const char* name;
    std::string bytes;
  } table[] = {
      {"csi of 10000 parameters", many_parameters},
      {"alt with such a csi", "\x1b" + many_parameters},
      {"8-bit csi", "\x9b" + many_parameters.substr(2)},
      {"osc ended by st", "\x1b]" + long_body + "\x1b\\"},
      {"osc ended by bel", "\x1b]" + long_body + "\a"},
      {"dcs of hex", "\x1bP1+r" + std::string(1 << 20, '4') + "\x1b\\"},
      {"apc cancelled", "\x1b_" + long_body + "\x18"},
      {"8-bit osc ended by 8-bit st", "\x9d" + long_body + "\x9c"},
  };
  for (const auto& c : table) {
    // Pieces of 1000 and 4096 bytes split each sequence at many points; a piece as long as the
    // whole input tests a single read.
    for (const std::size_t piece : {std::size_t{1000}, std::size_t{4096}, c.bytes.size()}) {
      KeyDecoder decoder;
      Keys keys;
      for (std::size_t from = 0; from < c.bytes.size(); from += piece) {
        const Keys part = decoder.feed(std::string_view(c.bytes).substr(from, piece));
        keys.insert(keys.end(), part.begin(), part.end());
        // Idling just short of the sequence timeout after each piece must not end the sequence
        // early.
        EXPECT_EQ(decoder.idle(kSequenceTimeoutMs - 1), Keys{}) << c.name;
      }
      // The x after the sequence's end must be the only key, so no byte of the sequence leaks
      // through as typing.
      const Keys after = decoder.feed("x");
      keys.insert(keys.end(), after.begin(), after.end());
      EXPECT_EQ(keys, Keys{plain('x', 45)}) << c.name << " in pieces of " << piece;
      EXPECT_FALSE(decoder.pending()) << c.name;
    }
  }
}

TEST(KeyDecoderTest, AnEndlessSequenceEndsWithTheTimeout) {
  // Neither string ever gets a final byte: digits keep the CSI open, and a body without a
  // terminator keeps the OSC open.
  for (const std::string& endless :
       {"\x1b[" + std::string(10000, '1'), "\x1b]" + std::string(10000, '4')}) {
    KeyDecoder decoder;
    EXPECT_EQ(decoder.feed(endless), Keys{});
    EXPECT_EQ(decoder.timeout_ms(), kSequenceTimeoutMs);
    EXPECT_EQ(decoder.idle(kSequenceTimeoutMs - 1), Keys{});
    // The timeout drops the unfinished sequence without yielding a key, unlike a held Escape or
    // Alt prefix.
    EXPECT_EQ(decoder.idle(kSequenceTimeoutMs), Keys{});
    EXPECT_FALSE(decoder.pending());
    // After the drop, input decodes normally again.
    EXPECT_EQ(decoder.feed("x"), Keys{plain('x', 45)});
  }
}

}  // namespace
}  // namespace terminal
