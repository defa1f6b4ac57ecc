#pragma once

#include <cstdint>

#include "console/colours.h"
#include "console/console.h"

namespace console {

// A window in screen coordinates.
struct Area {
  std::uint8_t x1;
  std::uint8_t y1;
  std::uint8_t x2;
  std::uint8_t y2;
};

// Makes `area` the active window.
inline void enter_window(Console& console, Area area) {
  console.WINDOW(area.x1, area.y1, area.x2, area.y2);
}

// Sets both colours for what is written and cleared next.
inline void use_colours(Console& console, Colours colours) {
  console.TEXTCOLOR(colours.text);
  console.TEXTBACKGROUND(colours.background);
}

// Opens `area` in the given colours and clears it: how every screen starts.
inline void open_panel(Console& console, Area area, Colours colours) {
  enter_window(console, area);
  use_colours(console, colours);
  console.CLRSCR();
}

}  // namespace console
