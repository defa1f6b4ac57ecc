#pragma once

namespace console {

// The exit statuses of every edition.
inline constexpr int kExitSuccess = 0;
// An error, a write that failed, or the terminal or console went away.
inline constexpr int kExitFailure = 1;
// A wrong command line, or no terminal or console to draw in.
inline constexpr int kExitUsage = 2;

}  // namespace console
