#pragma once

#include <algorithm>

#include "console/colours.h"

namespace escape {

// How much contrast each text of the lesson keeps wherever its colours are
// not the PC's own: the one place to change it.
//
// Every text keeps at least kReadableContrast, or, where the PC's own pair
// is lower (blue "Arbeitszeit" on brown at 2.54:1), kShareOfPcContrast of
// that. Where the PC's pair reaches kEnoughContrast, the fitted pair should
// too; more contrast than that buys nothing.
inline constexpr double kReadableContrast = 3.0;
inline constexpr double kShareOfPcContrast = 0.9;
inline constexpr double kEnoughContrast = 4.5;

// The least a pair keeps that the PC shows at `pc_contrast`.
constexpr double contrast_floor(double pc_contrast) {
  return pc_contrast >= kReadableContrast ? kReadableContrast : kShareOfPcContrast * pc_contrast;
}

// What a pair should keep where the colours allow it.
constexpr double contrast_wanted(double pc_contrast) {
  return std::min(pc_contrast, kEnoughContrast);
}

// Relative luminance (0 black to 1 white) and the contrast ratio of two
// colours (1 to 21), as the web's accessibility guidelines define them.
double relative_luminance(console::Rgb colour);
double contrast_ratio(console::Rgb a, console::Rgb b);
double contrast_of_luminances(double a, double b);

}  // namespace escape
