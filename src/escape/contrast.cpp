/*
 * Computes the web accessibility guidelines' relative luminance from 8-bit sRGB and the contrast
 * ratio of two luminances.
 */
#include "escape/contrast.h"

#include <cmath>

namespace escape {
namespace {

// Undoes sRGB's gamma to get linear light from 0 to 1.
double channel(std::uint8_t value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(console::Rgb colour) {
  return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) +
         0.0722 * channel(colour.blue);
}

double contrast_of_luminances(double a, double b) {
  // The brighter colour is always on top, so the ratio runs from 1 for equal colours to 21 for
  // white on black (1.05 / 0.05).
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

double contrast_ratio(console::Rgb a, console::Rgb b) {
  return contrast_of_luminances(relative_luminance(a), relative_luminance(b));
}

}  // namespace escape
