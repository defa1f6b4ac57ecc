#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace console {

// Standard input or standard output: a 256-byte buffer with its position
// and end, and the routines that fill or empty it.
struct TEXTREC {
  static constexpr std::int32_t kBufferSize = 256;

  std::array<std::uint8_t, kBufferSize> buffer{};
  std::int32_t position = 0;
  std::int32_t end = 0;
  std::function<void(TEXTREC&)> inout;  // input: edit a line; output: place and empty
  std::function<void(TEXTREC&)> flush;  // output: place and empty
  std::array<std::uint8_t, 2> line_end{13, 10};
};

}  // namespace console
