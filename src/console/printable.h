#pragma once

#include <string>
#include <string_view>

namespace console {

// Text from outside (an argument, a path) as a message may name it: control
// characters, C0, DEL and C1 alike (U+009B is CSI to a terminal that obeys
// 8-bit controls), would act on the terminal that shows it, and so might
// bytes that are no UTF-8; each shows as '?'.
std::string printable(std::string_view text);

}  // namespace console
