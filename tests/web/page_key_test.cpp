/*
 * Checks page_key, which turns a key the web page reports as a code point, a scan code and
 * key_flag bits into the PC KeyEvent the console reads. A letter beyond ASCII becomes its code
 * page 850 byte, and a character outside the code page becomes '?'.
 */
#include "web/page_key.h"

#include <gtest/gtest.h>

#include "web/page_bridge.h"

namespace web {
namespace {

using console::KeyEvent;

// The page's three values for one key and the KeyEvent expected, its trailing fields given in
// KeyEvent's own aggregate order.
struct PageKeyCase {
  const char* what;
  std::int32_t code_point;
  std::int32_t scan_code;
  std::int32_t flags;
  KeyEvent expected;
};

TEST(PageKey, BecomesThePcKeyEvent) {
  const PageKeyCase cases[] = {
      {"plain letter", 'a', 30, 0, {'a', 30}},
      {"umlaut as its code page 850 byte", 0xE4, 40, 0, {0x84, 40}},
      {"capital umlaut with Shift", 0xDC, 26, key_flag::kShift, {0x9A, 26, true}},
      {"sharp s", 0xDF, 12, 0, {0xE1, 12}},
      {"euro sign is outside the code page",
       0x20AC,
       18,
       key_flag::kRightAlt,
       {'?', 18, false, false, false, true}},
      {"arrow key of the separate block",
       0,
       72,
       key_flag::kEnhanced,
       {0, 72, false, false, false, false, true}},
      {"Ctrl with a letter", 3, 46, key_flag::kCtrl, {3, 46, false, true}},
      {"keypad digit with left Alt", '6', 77, key_flag::kLeftAlt, {'6', 77, false, false, true}},
      {"left Alt released",
       0,
       56,
       key_flag::kLeftAlt | key_flag::kReleased,
       {0, 56, false, false, true, false, false, false}},
  };
  for (const PageKeyCase& c : cases) {
    EXPECT_EQ(page_key(c.code_point, c.scan_code, c.flags), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace web
