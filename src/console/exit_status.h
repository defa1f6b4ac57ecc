#pragma once

namespace console {

// The exit statuses of every edition.
inline constexpr int kExitSuccess = 0;
// An error, a write that failed, or the terminal or console went away.
inline constexpr int kExitFailure = 1;
// A wrong command line, or no terminal or console to draw in.
inline constexpr int kExitUsage = 2;
// The teacher's record file cannot be opened, so the lesson does not start.
inline constexpr int kExitRecordUnavailable = kExitUsage;
// The lesson ran, but lines of the teacher's record could not be written.
inline constexpr int kExitRecordIncomplete = 3;

}  // namespace console
