#include "record/utf8_of_cp850.h"

#include <cstdint>

#include "console/cp850.h"

namespace record {

// The bytes below 32 and 127 are no letters a keyboard gives, and the line
// editor drops them as controls.
std::string utf8_of_cp850(std::string_view cp850) {
  std::string out;
  for (const char byte : cp850) {
    console::append_utf8(out, console::cp850_to_unicode(static_cast<std::uint8_t>(byte)));
  }
  return out;
}

}  // namespace record
