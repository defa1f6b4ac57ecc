#pragma once

#include <cstdint>
#include <functional>

#include "console/exit_status.h"
#include "console/platform.h"

namespace console {

// Nanoseconds, the unit the platforms wait in.
inline constexpr std::int64_t kNsPerMs = 1'000'000;
inline constexpr std::int64_t kNsPerSecond = 1'000'000'000;

using Program = std::function<int(Platform&)>;
// Opens the platform in storage of the caller's, which outlives the run.
using PlatformOpener = std::function<Platform&()>;

// Runs `program` on the platform `open` makes, and paints the last screen
// once it returns, so the screen stays. A platform ends the run early with
// RunEnded and its status; any other error is told on standard error with
// kExitFailure, after `on_failure` has put the screen back where the message
// is to be read.
int run(const PlatformOpener& open, const Program& program,
        const std::function<void()>& on_failure = {});

}  // namespace console
