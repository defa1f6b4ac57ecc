/*
 * Turns the end of a run into an exit status: the program's own, a RunEnded status, or
 * kExitFailure for any other exception.
 */
#include "console/run.h"

#include <cstdio>
#include <exception>

namespace console {

int run(const PlatformOpener& open, const Program& program,
        const std::function<void()>& on_failure) {
  try {
    // Inside the try, so a failure while opening is caught too.
    Platform& platform = open();
    const int status = program(platform);
    platform.paint();  // the last screen stays
    return status;
  } catch (const RunEnded& end) {
    return end.exit_status;
  } catch (const std::exception& error) {
    if (on_failure) on_failure();
    std::fprintf(stderr, "prozent: %s\n", error.what());
    return kExitFailure;
  }
}

}  // namespace console
