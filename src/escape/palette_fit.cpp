#include "escape/palette_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "escape/best_worst_pair.h"
#include "escape/colour_family.h"
#include "escape/shipped_palettes.h"

namespace escape {
namespace {

// What each fault of a fit costs; the fit with the least cost wins. A pair
// whose light and dark change places is as bad as it gets, and so is a pair
// below its floor, the more the further (with 256 colours a pair the PC shows
// at kEnoughContrast keeps that as its floor: the cube always allows it);
// above it, the points lost below what a pair wants cost little, as a
// palette may not allow them. Then a colour out of its family, two colours
// on one, and last how far each colour strays.
constexpr double kOrderLost = 1000.0;
// Below what the most readable choice keeps (with 8 colours no choice
// keeps every floor): never.
constexpr double kBelowMostReadable = 1e6;
constexpr double kBelowFloor = 100.0;
constexpr double kPerPointBelowFloor = 300.0;
constexpr double kPerPointBelowWanted = 1.0;
constexpr double kWrongAnswerHue = 200.0;
constexpr double kOtherHue = 60.0;
constexpr double kGreyForHue = 30.0;
constexpr double kNeighbourHue = 10.0;
// A panel out of its family changes the whole screen, a text one line.
constexpr double kBackgroundFamilyWeight = 2.0;
constexpr double kShared = 4.0;
constexpr double kPerColourStrayed = 5.0;  // for a colour as far off as black from white
constexpr int kMaxSweeps = 16;
// Two colours changed at once are tried among the nearest few of each.
constexpr std::size_t kNearestForTwo = 16;

// 0 for the same colour, 1 for black against white.
double distance(Rgb a, Rgb b) {
  const double red = a.red - b.red;
  const double green = a.green - b.green;
  const double blue = a.blue - b.blue;
  return std::sqrt(red * red + green * green + blue * blue) / std::sqrt(3.0 * 255 * 255);
}

// What sending a PC colour as an ANSI colour costs its family.
double family_cost(std::size_t pc_colour, int ansi) {
  switch (kinship(static_cast<int>(pc_colour), ansi)) {
    case Kinship::kSame:
      return 0;
    case Kinship::kNeighbour:
      return kNeighbourHue;
    case Kinship::kGrey:
      return kGreyForHue;
    case Kinship::kOther:
      return kOtherHue;
    case Kinship::kWrongAnswer:
      return kWrongAnswerHue;
  }
  return kOtherHue;
}

struct Pair {
  std::size_t text;
  std::size_t background;
  bool pc_text_lighter;
  double floor;
  double wanted;
};

// One way colours are shown: the palette, its luminances, and whether only
// its first 8 are sent, bold lighting the light text colours.
struct Shown {
  std::vector<Rgb> colours;
  std::vector<double> luminance;
  bool eight = false;

  explicit Shown(std::span<const Rgb> palette, bool only_eight)
      : colours(palette.begin(), palette.end()), eight(only_eight) {
    for (const Rgb colour : colours) luminance.push_back(relative_luminance(colour));
  }
  [[nodiscard]] std::size_t text(std::size_t pc_colour, int sent) const {
    if (!eight) return static_cast<std::size_t>(sent);
    return static_cast<std::size_t>((sent & 7) | (pc_colour >= 8 ? 8 : 0));
  }
  [[nodiscard]] std::size_t background(int sent) const {
    return static_cast<std::size_t>(eight ? sent & 7 : sent);
  }
};

// The colour sent for each PC colour as text (0 to 15) and as a background
// (16 to 31).
using Choice = std::array<int, 32>;
constexpr std::size_t kBackgrounds = 16;

std::size_t pc_colour_of(std::size_t slot) {
  return slot % kBackgrounds;
}

class Fit {
 public:
  // kPalette: 8 or 16 colours of a palette, each PC colour's family kept,
  // text and backgrounds chosen apart. kCube: xterm's 256, one colour for
  // both roles, and a pair the PC shows at kEnoughContrast keeps that.
  enum class Room { kPalette, kCube };

  Fit(std::span<const std::uint8_t> attributes, std::vector<Shown> palettes,
      const std::vector<int>& candidates, Room room)
      : palettes_(std::move(palettes)), room_(room) {
    for (const std::uint8_t attribute : attributes) {
      if (attribute == kTerminalOwnAttribute) continue;  // the terminal's own colours
      const auto text = static_cast<std::size_t>(foreground_of(attribute));
      const auto background = static_cast<std::size_t>(background_of(attribute));
      used_[text] = true;
      used_[kBackgrounds + background] = true;
      if (text == background) continue;
      const Rgb pc_text = kPcPalette[text];
      const Rgb pc_background = kPcPalette[background];
      const double pc_contrast = contrast_ratio(pc_text, pc_background);
      const bool enough = room == Room::kCube && pc_contrast >= kEnoughContrast;
      pairs_.push_back(
          {text, background, relative_luminance(pc_text) > relative_luminance(pc_background),
           enough ? kEnoughContrast : contrast_floor(pc_contrast), contrast_wanted(pc_contrast)});
    }
    for (std::size_t slot = 0; slot < nearest_.size(); ++slot) {
      for (const int candidate : candidates) {
        allowed_[slot].push_back(candidate);
        double own = kPerColourStrayed * strayed(slot, candidate);
        if (room_ == Room::kPalette) {
          const double weight = slot < kBackgrounds ? 1.0 : kBackgroundFamilyWeight;
          own += weight * family_cost(pc_colour_of(slot), candidate);
        }
        own_cost_[slot][static_cast<std::size_t>(candidate)] = own;
      }
      std::vector<int> by_distance = allowed_[slot];
      std::stable_sort(by_distance.begin(), by_distance.end(),
                       [&](int a, int b) { return strayed(slot, a) < strayed(slot, b); });
      by_distance.resize(std::min(by_distance.size(), kNearestForTwo));
      nearest_[slot] = by_distance;
    }
    if (room_ == Room::kPalette) {
      find_readable_starts();
      tabulate_pair_costs();
    }
  }

  // Coordinate descent from `start`, and from each readable start the
  // search found: the cheapest end wins.
  [[nodiscard]] Choice best(Choice start, bool try_two) const {
    Choice choice = descend(start, try_two);
    double cost = cost_of(choice);
    for (const std::vector<int>& values : readable_starts_) {
      Choice readable = start;
      for (std::size_t slot = 0; slot < readable.size(); ++slot) {
        if (used_[slot]) readable[slot] = values[slot];
      }
      readable = descend(readable, try_two);
      const double readable_cost = cost_of(readable);
      if (readable_cost < cost) {
        choice = readable;
        cost = readable_cost;
      }
    }
    return choice;
  }

 private:
  // Single colours first, both sides of a pair at once where no single
  // change helps (a floor may need both).
  [[nodiscard]] Choice descend(Choice choice, bool try_two) const {
    double cost = cost_of(choice);
    for (int sweep = 0; sweep < kMaxSweeps; ++sweep) {
      if (improve_one(choice, cost)) continue;
      if (!try_two || !improve_two(choice, cost)) break;
    }
    return choice;
  }

  bool improve_one(Choice& choice, double& cost) const {
    bool better = false;
    for (std::size_t colour = 0; colour < choice.size(); ++colour) {
      if (!used_[colour]) continue;
      for (const int candidate : allowed_[colour]) {
        Choice trial = choice;
        set(trial, colour, candidate);
        better = take_if_better(trial, choice, cost) || better;
      }
    }
    return better;
  }

  // Both sides of one pair at once.
  bool improve_two(Choice& choice, double& cost) const {
    bool better = false;
    for (const Pair& pair : pairs_) {
      const std::size_t a = pair.text;
      const std::size_t b = kBackgrounds + pair.background;
      for (const int first : nearest_[a]) {
        for (const int second : nearest_[b]) {
          Choice trial = choice;
          set(trial, a, first);
          set(trial, b, second);
          better = take_if_better(trial, choice, cost) || better;
        }
      }
    }
    return better;
  }

  void set(Choice& choice, std::size_t slot, int sent) const {
    choice[slot] = sent;
    if (room_ == Room::kCube) choice[(slot + kBackgrounds) % choice.size()] = sent;
  }

  bool take_if_better(const Choice& trial, Choice& choice, double& cost) const {
    const double trial_cost = cost_of(trial);
    if (trial_cost >= cost - 1e-9) return false;
    choice = trial;
    cost = trial_cost;
    return true;
  }

  // A pair with its text sent as `text` on `background`, on every palette:
  // the least contrast it keeps and on how many its light and dark change
  // places.
  struct PairShown {
    double worst = 21;
    int swapped = 0;
  };
  [[nodiscard]] PairShown shown_on_palettes(const Pair& pair, int text, int background) const {
    PairShown out;
    for (const Shown& shown : palettes_) {
      const double shown_text = shown.luminance[shown.text(pair.text, text)];
      const double shown_background = shown.luminance[shown.background(background)];
      if ((shown_text > shown_background) != pair.pc_text_lighter ||
          shown_text == shown_background) {
        ++out.swapped;
      }
      out.worst = std::min(out.worst, contrast_of_luminances(shown_text, shown_background));
    }
    return out;
  }

  // How much of its floor a pair keeps on the palette where it keeps least;
  // none where light and dark change places on any.
  [[nodiscard]] double share_of_floor(const Pair& pair, int text, int background) const {
    const PairShown shown = shown_on_palettes(pair, text, background);
    return shown.swapped > 0 ? 0 : shown.worst / pair.floor;
  }

  // The choice whose worst pair keeps most of its floor, each slot one of
  // `candidates`, searched over every choice.
  // (Only those that keep `at_least`, where given.)
  [[nodiscard]] BestWorst most_readable(const std::vector<std::vector<int>>& candidates,
                                        double at_least = 0) const {
    std::vector<ScoredPair> scored;
    for (const Pair& pair : pairs_) {
      ScoredPair one{pair.text, kBackgrounds + pair.background, {}};
      for (const int text : candidates[one.first]) {
        for (const int background : candidates[one.second]) {
          one.score.push_back(share_of_floor(pair, text, background));
        }
      }
      scored.push_back(std::move(one));
    }
    // Past its whole floor no pair needs more here.
    return best_worst_pair(candidates, scored, 1.0, at_least);
  }

  // The least share of its floor any pair may keep (the whole floor where
  // some choice keeps it), and the starts of the descent that keep it: the
  // most readable choice, all backgrounds in their family, and each one
  // background in its family, where those are as readable.
  void find_readable_starts() {
    const std::vector<std::vector<int>> all(allowed_.begin(), allowed_.end());
    const BestWorst best = most_readable(all);
    required_share_ = std::min(1.0, best.worst);
    readable_starts_.push_back(best.values);
    const auto in_family = [this](std::size_t slot) {
      std::vector<int> family;
      for (const int candidate : allowed_[slot]) {
        const Kinship kin = kinship(static_cast<int>(pc_colour_of(slot)), candidate);
        if (kin == Kinship::kSame || kin == Kinship::kNeighbour) family.push_back(candidate);
      }
      return family.empty() ? allowed_[slot] : family;
    };
    std::vector<std::vector<int>> every_family = all;
    for (std::size_t slot = kBackgrounds; slot < all.size(); ++slot) {
      if (used_[slot]) every_family[slot] = in_family(slot);
    }
    std::vector<std::vector<std::vector<int>>> restrictions = {every_family};
    for (std::size_t slot = kBackgrounds; slot < all.size(); ++slot) {
      if (!used_[slot]) continue;
      restrictions.push_back(all);
      restrictions.back()[slot] = in_family(slot);
    }
    for (const auto& candidates : restrictions) {
      const BestWorst found = most_readable(candidates, required_share_ - 1e-9);
      if (found.worst >= required_share_ - 1e-9) readable_starts_.push_back(found.values);
    }
  }

  // What one pair costs with its text sent as `text` on `background`.
  [[nodiscard]] double pair_cost(const Pair& pair, int text, int background) const {
    const PairShown shown = shown_on_palettes(pair, text, background);
    const double worst = shown.worst;
    double cost = kOrderLost * shown.swapped;
    if (worst < required_share_ * pair.floor - 1e-9) cost += kBelowMostReadable;
    if (worst < pair.floor) cost += kBelowFloor + kPerPointBelowFloor * (pair.floor - worst);
    cost += kPerPointBelowWanted * std::max(0.0, pair.wanted - worst);
    return cost;
  }

  // With 16 colours or fewer, every pair's cost for every two colours,
  // worked out once: the descent looks them up.
  void tabulate_pair_costs() {
    for (const Pair& pair : pairs_) {
      std::array<double, kTabulated * kTabulated> costs{};
      for (std::size_t text = 0; text < kTabulated; ++text) {
        for (std::size_t background = 0; background < kTabulated; ++background) {
          costs[text * kTabulated + background] =
              pair_cost(pair, static_cast<int>(text), static_cast<int>(background));
        }
      }
      pair_costs_.push_back(costs);
    }
  }

  [[nodiscard]] double cost_of(const Choice& choice) const {
    double cost = 0;
    for (std::size_t index = 0; index < pairs_.size(); ++index) {
      const Pair& pair = pairs_[index];
      const int text = choice[pair.text];
      const int background = choice[kBackgrounds + pair.background];
      cost += pair_costs_.empty() ? pair_cost(pair, text, background)
                                  : pair_costs_[index][static_cast<std::size_t>(text) * kTabulated +
                                                       static_cast<std::size_t>(background)];
    }
    // Two colours on one, in the same role (an evaluation on the red of a
    // wrong answer): each two that share one.
    std::array<std::array<int, 256>, 2> sharing{};
    for (std::size_t slot = 0; slot < choice.size(); ++slot) {
      if (!used_[slot]) continue;
      const auto sent = static_cast<std::size_t>(choice[slot]);
      cost += own_cost_[slot][sent];
      int& others = sharing[slot < kBackgrounds ? 0 : 1][sent];
      cost += kShared * others;
      ++others;
    }
    return cost;
  }

  // How far a PC colour strays sent as `sent` in the role of `slot`, on the
  // average palette.
  [[nodiscard]] double strayed(std::size_t slot, int sent) const {
    const std::size_t colour = pc_colour_of(slot);
    double sum = 0;
    for (const Shown& shown : palettes_) {
      const std::size_t index =
          slot < kBackgrounds ? shown.text(colour, sent) : shown.background(sent);
      sum += distance(kPcPalette[colour], shown.colours[index]);
    }
    return sum / static_cast<double>(palettes_.size());
  }

  std::vector<Shown> palettes_;
  std::vector<Pair> pairs_;
  // The colours each slot may be sent as, and the nearest few of them.
  std::array<std::vector<int>, 32> allowed_;
  std::array<std::vector<int>, 32> nearest_;
  // Choices that keep required_share_ of each pair's floor, the most any
  // choice keeps of its worst pair's (at most the whole floor).
  std::vector<std::vector<int>> readable_starts_;
  static constexpr std::size_t kTabulated = 16;
  std::vector<std::array<double, kTabulated * kTabulated>> pair_costs_;
  double required_share_ = 0;
  // What sending each colour in each role costs on its own: its family and
  // how far it strays.
  std::array<std::array<double, 256>, 32> own_cost_{};
  Room room_;
  std::array<bool, 32> used_{};
};

std::vector<int> ansi_candidates(int count) {
  std::vector<int> out(static_cast<std::size_t>(count));
  std::iota(out.begin(), out.end(), 0);
  return out;
}

Choice choice_of(const AnsiColours& text, const AnsiColours& background) {
  Choice out{};
  for (std::size_t i = 0; i < kBackgrounds; ++i) {
    out[i] = text[i];
    out[kBackgrounds + i] = background[i];
  }
  return out;
}

AnsiColours part_of(const Choice& choice, std::size_t from) {
  AnsiColours out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = static_cast<std::uint8_t>(choice[from + i]);
  return out;
}

AnsiMapping mapping_of(const Choice& choice) {
  return {part_of(choice, 0), part_of(choice, kBackgrounds)};
}

}  // namespace

AnsiMapping fit_ansi_colours(std::span<const std::uint8_t> attributes,
                             const std::array<Rgb, 16>& palette) {
  const Fit fit(attributes, {Shown(palette, false)}, ansi_candidates(16), Fit::Room::kPalette);
  return mapping_of(fit.best(choice_of(kStandardAnsiColours, kStandardAnsiColours), true));
}

AnsiMapping fit_ansi_colours_for_any_palette(std::span<const std::uint8_t> attributes,
                                             ColourMode mode) {
  const bool eight = mode == ColourMode::kAnsi8;
  std::vector<Shown> palettes;
  for (const ShippedPalette& shipped : shipped_palettes()) {
    palettes.emplace_back(shipped.colours, eight);
  }
  const Fit fit(attributes, std::move(palettes), ansi_candidates(eight ? 8 : 16),
                Fit::Room::kPalette);
  Choice start = choice_of(kStandardAnsiColours, kStandardAnsiColours);
  if (eight) {
    for (int& sent : start) sent &= 7;
  }
  return mapping_of(fit.best(start, true));
}

IndexedColours fit_indexed_colours(std::span<const std::uint8_t> attributes) {
  std::array<Rgb, 256> cube{};
  std::vector<int> candidates;
  for (int index = 16; index < 256; ++index) {
    cube[static_cast<std::size_t>(index)] = xterm256_rgb(index);
    candidates.push_back(index);
  }
  const Fit fit(attributes, {Shown(cube, false)}, candidates, Fit::Room::kCube);
  const AnsiMapping both =
      mapping_of(fit.best(choice_of(kNearestIndexedColours, kNearestIndexedColours), true));
  return both.text;
}

}  // namespace escape
