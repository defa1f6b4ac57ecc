#pragma once

#include <cstdint>

#include "console/console.h"

namespace exercise {

// A window in screen coordinates.
struct Area {
  std::uint8_t x1;
  std::uint8_t y1;
  std::uint8_t x2;
  std::uint8_t y2;
};

// Every screen of the lesson lives in this window or in one inside it.
inline constexpr Area kMainWindow = {3, 2, 77, 25};

// Opens `area` in the given colours and clears it: how every screen starts.
inline void open_panel(console::Console& console, Area area, std::uint8_t colour,
                       std::uint8_t background) {
  console.WINDOW(area.x1, area.y1, area.x2, area.y2);
  console.TEXTCOLOR(colour);
  console.TEXTBACKGROUND(background);
  console.CLRSCR();
}

}  // namespace exercise
