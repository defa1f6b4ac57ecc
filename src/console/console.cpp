#include "console/console.h"

#include <span>

namespace console {

Console::Console(Platform& platform)
    : screen(platform),
      keyboard(platform),
      editor(screen, keyboard),
      clock(platform),
      random(platform),
      out(output),
      in(input) {
  input.mode = FileMode::input;
  input.inout = [this](TEXTREC& f) { editor.edit(f); };
  input.flush = [](TEXTREC&) {};

  output.mode = FileMode::output;
  const auto place = [this](TEXTREC& f) {
    screen.write_block(
        std::span<const std::uint8_t>(f.buffer.data(), static_cast<std::size_t>(f.position)));
    f.position = 0;
  };
  output.inout = place;
  output.flush = place;
}

}  // namespace console
