#pragma once

#include <string>

namespace terminal {

// The login name of the user running the program, from the password database
// (LOGNAME or USER could be set to anyone's); the user id as digits where
// the database has no entry for it, as in a container.
std::string login_name();

}  // namespace terminal
