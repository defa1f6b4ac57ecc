#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace windows {

// The program's arguments after its name, as UTF-8. The C runtime's argv and
// getenv come in the ANSI code page, which turns a path like ...\łódź\ into
// ...\lódz\: these read the UTF-16 the system keeps.
std::vector<std::string> utf8_arguments();

// The environment variable `name` as UTF-8; empty when it is not set.
std::string utf8_variable(std::string_view name);

}  // namespace windows
