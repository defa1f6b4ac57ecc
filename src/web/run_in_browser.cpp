/*
 * Each round builds a new BrowserPlatform only when console::run asks for one and paints it
 * through the callback if it exists. It then reports the status, and prozent_run_ended waits for
 * the next start.
 */
#include "web/run_in_browser.h"

#include <optional>

#include "console/run.h"
#include "web/browser_platform.h"
#include "web/page_bridge.h"

namespace web {

void run_in_browser(const console::Program& program) {
  for (;;) {
    std::optional<BrowserPlatform> platform;
    const int status =
        console::run([&]() -> console::Platform& { return platform.emplace(); }, program,
                     [&] {
                       // The page keeps the last screen.
                       if (platform) platform->paint();
                     });
    prozent_run_ended(status);
  }
}

}  // namespace web
