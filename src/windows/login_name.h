#pragma once

#include <string>

namespace windows {

// The name the user running the program logged on with, as UTF-8; empty
// when the system does not say.
std::string login_name();

}  // namespace windows
