#pragma once

#include <string>

namespace terminal {

// Why a file cannot be opened or written, in German, for an errno value: the
// errors a teacher's path, folder, share or disk can give have words of their
// own; any other is named by its number and the system's text.
std::string file_error_text(int error);

}  // namespace terminal
