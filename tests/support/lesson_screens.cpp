/*
 * Builds the lesson's legend by pairing each letter of kLetters with lesson::kTextAttributes in
 * order, behind '.' for the console's own colours, and builds the base expected screen that every
 * lesson screen starts from.
 */
#include "support/lesson_screens.h"

#include <string_view>

#include "lesson/text_colours.h"

namespace test_support {

namespace {

constexpr std::string_view kLetters = "wrgphmeRGFlBcyb";
static_assert(kLetters.size() == lesson::kTextAttributes.size(),
              "one legend letter for each of the lesson's colours");

constexpr std::uint8_t kConsoleColours = 0x07;

}  // namespace

const Legend& lesson_legend() {
  // Built once, on the first call.
  static const Legend legend = [] {
    Legend letters = {{'.', kConsoleColours}};
    for (std::size_t i = 0; i < kLetters.size(); ++i)
      letters.push_back({kLetters[i], lesson::kTextAttributes[i]});
    return letters;
  }();
  return legend;
}

ScreenBuilder lesson_screen() {
  return ScreenBuilder(lesson_legend(), '.').fill(3, 2, 77, 25, 'w');
}

}  // namespace test_support
