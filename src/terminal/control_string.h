#pragma once

#include <cstddef>
#include <string_view>

namespace terminal {

// How far the body of a control string (OSC, DCS, APC, PM, SOS) reaches in
// `bytes`, which follow its introducer or an earlier part of its body.
//
// It ends with ST (ESC \, or 0x9C as a byte or as U+009C) or BEL; CAN and
// SUB cancel it. An Escape before anything but '\' ends it too (urxvt ends
// its colour answers with a bare ESC): the Escape stays only when the byte
// after it begins a sequence of its own, as the next answer's ESC ] or the
// device attributes' ESC [ do.
struct ControlStringScan {
  enum class Status { kEnded, kCancelled, kGoesOn };
  Status status = Status::kGoesOn;
  std::size_t body = 0;     // bytes of the body in `bytes`
  std::size_t used = 0;     // bytes taken: the body and, once ended, its terminator
  bool after_ascii = true;  // the last body byte was ASCII: a lone 0x9C next is ST
};

// `after_ascii` as the previous scan of the same string left it (true at
// its start). While it goes on, a last ESC or 0xC2 is not taken: the byte
// after it decides.
ControlStringScan scan_control_string(std::string_view bytes, bool after_ascii);

// Whether `byte` after an Escape begins a sequence (CSI, SS3, a string).
bool begins_sequence(char byte);

}  // namespace terminal
