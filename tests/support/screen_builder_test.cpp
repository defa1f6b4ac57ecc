/*
 * Checks that windows and runs layer in call order, that text and rows fill the right rows with
 * blanks elsewhere, and that every coordinate off the 80×25 screen throws.
 */
#include "support/screen_builder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using test_support::ScreenBuilder;

TEST(ScreenBuilderTest, PaintsWindowsThenRunsOverThemWithTheTextInItsRows) {
  const auto screen = ScreenBuilder({{'.', 0x07}, {'w', 0x3F}, {'R', 0x4F}}, '.')
                          .fill(3, 2, 77, 25, 'w')
                          .colour(79, 24, 2, 'R')
                          .colour(1, 25, 1, 'R')
                          .text({"eins", "zwei"})
                          .rows(25, {"unten"})
                          .cursor(80, 25)
                          .build();
  ASSERT_EQ(screen.attributes.size(), 25U);
  EXPECT_EQ(screen.attributes[0], std::string(80, '.'));
  // Row 2: columns 1–2 outside, 3–77 the 75 window cells, 78–80 outside.
  EXPECT_EQ(screen.attributes[1], ".." + std::string(75, 'w') + "...");
  // colour(79, 24, 2) covers columns 79–80, leaving column 78 outside.
  EXPECT_EQ(screen.attributes[23], ".." + std::string(75, 'w') + ".RR");
  // A one-cell run painted after the window shows at column 1 of row 25.
  EXPECT_EQ(screen.attributes[24], "R." + std::string(75, 'w') + "...");
  ASSERT_EQ(screen.text.size(), 25U);
  EXPECT_EQ(screen.text[1], "zwei");
  // text() left rows 3 to 25 empty, and rows() then replaced only row 25.
  EXPECT_EQ(screen.text[2], "");
  EXPECT_EQ(screen.text[24], "unten");
  EXPECT_EQ(screen.cursor, (std::pair{80, 25}));
}

TEST(ScreenBuilderTest, AnExpectationOffTheScreenIsTheTestsOwnMistake) {
  const auto base = [] { return ScreenBuilder({}, '.'); };
  // x2 = 81 is one column past the edge.
  EXPECT_THROW(base().fill(3, 2, 81, 25, 'w'), std::out_of_range);
  EXPECT_THROW(base().colour(0, 1, 1, 'w'), std::out_of_range);
  EXPECT_THROW(base().colour(80, 26, 1, 'w'), std::out_of_range);
  // Three rows from row 24 would end at row 26.
  EXPECT_THROW(base().rows(24, {"a", "b", "c"}), std::out_of_range);
  EXPECT_THROW(base().text(std::vector<std::string>(26)), std::out_of_range);
  EXPECT_THROW(base().cursor(81, 1), std::out_of_range);
}

}  // namespace
