#include "escape/palette_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace escape {
namespace {

// What a pair that loses is worth against a colour that strays (1 is a
// colour as far off as black from white). A pair whose light and dark change
// places is as bad as it gets, and so is each point of contrast below 2:1
// (or below the PC's own, where that is less); above it, each point lost
// below the PC's costs a twentieth of a colour that strays all the way, up
// to 4.5:1, beyond which more contrast buys nothing. So a palette keeps the
// lesson's colours wherever they stay readable, and gives them up where not.
constexpr double kOrderLost = 100.0;
constexpr double kPerPointBelowFloor = 100.0;
constexpr double kFloorContrast = 2.0;
constexpr double kPerPointLost = 1.0;
constexpr double kEnoughContrast = 4.5;
constexpr double kPerColourStrayed = 20.0;
constexpr int kMaxSweeps = 16;

double channel(std::uint8_t value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// 0 for the same colour, 1 for black against white.
double distance(Rgb a, Rgb b) {
  const double red = a.red - b.red;
  const double green = a.green - b.green;
  const double blue = a.blue - b.blue;
  return std::sqrt(red * red + green * green + blue * blue) / std::sqrt(3.0 * 255 * 255);
}

struct Pair {
  std::size_t text;
  std::size_t background;
};

class Fit {
 public:
  Fit(std::span<const std::uint8_t> attributes, const std::array<Rgb, 16>& palette)
      : palette_(palette) {
    for (const std::uint8_t attribute : attributes) {
      if (attribute == kTerminalOwnAttribute) continue;  // the terminal's own colours
      const auto text = static_cast<std::size_t>(foreground_of(attribute));
      const auto background = static_cast<std::size_t>(background_of(attribute));
      if (text != background) pairs_.push_back({text, background});
      used_[text] = true;
      used_[background] = true;
    }
  }

  AnsiColours best() const {
    AnsiColours ansi = kStandardAnsiColours;
    double cost = cost_of(ansi);
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
      bool better = false;
      for (std::size_t colour = 0; colour < ansi.size(); ++colour) {
        if (!used_[colour]) continue;
        for (std::uint8_t candidate = 0; candidate < 16; ++candidate) {
          AnsiColours trial = ansi;
          trial[colour] = candidate;
          const double trial_cost = cost_of(trial);
          if (trial_cost < cost - 1e-9) {
            ansi = trial;
            cost = trial_cost;
            better = true;
          }
        }
      }
      if (!better) break;
    }
    return ansi;
  }

 private:
  [[nodiscard]] Rgb shown(const AnsiColours& ansi, std::size_t colour) const {
    return palette_[ansi[colour]];
  }

  [[nodiscard]] double cost_of(const AnsiColours& ansi) const {
    double cost = 0;
    for (std::size_t colour = 0; colour < ansi.size(); ++colour) {
      if (used_[colour]) {
        cost += kPerColourStrayed * distance(kPcPalette[colour], shown(ansi, colour));
      }
    }
    for (const Pair& pair : pairs_) {
      const Rgb pc_text = kPcPalette[pair.text];
      const Rgb pc_background = kPcPalette[pair.background];
      const Rgb text = shown(ansi, pair.text);
      const Rgb background = shown(ansi, pair.background);
      const bool pc_lighter = relative_luminance(pc_text) > relative_luminance(pc_background);
      const bool lighter = relative_luminance(text) > relative_luminance(background);
      if (pc_lighter != lighter || text == background) cost += kOrderLost;
      const double pc_contrast = contrast_ratio(pc_text, pc_background);
      const double contrast = contrast_ratio(text, background);
      cost += kPerPointBelowFloor * std::max(0.0, std::min(pc_contrast, kFloorContrast) - contrast);
      cost += kPerPointLost * std::max(0.0, std::min(pc_contrast, kEnoughContrast) - contrast);
    }
    return cost;
  }

  const std::array<Rgb, 16>& palette_;
  std::vector<Pair> pairs_;
  std::array<bool, 16> used_{};
};

}  // namespace

double relative_luminance(Rgb colour) {
  return 0.2126 * channel(colour.red) + 0.7152 * channel(colour.green) +
         0.0722 * channel(colour.blue);
}

double contrast_ratio(Rgb a, Rgb b) {
  const double la = relative_luminance(a);
  const double lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

AnsiColours fit_ansi_colours(std::span<const std::uint8_t> attributes,
                             const std::array<Rgb, 16>& palette) {
  return Fit(attributes, palette).best();
}

}  // namespace escape
