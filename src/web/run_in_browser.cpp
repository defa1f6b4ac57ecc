#include "web/run_in_browser.h"

#include <cstdio>
#include <exception>

#include "web/browser_platform.h"
#include "web/page_bridge.h"

namespace web {

void run_in_browser(const std::function<int(console::Platform&)>& program) {
  for (;;) {
    BrowserPlatform platform;
    int status = 1;
    try {
      status = program(platform);
    } catch (const console::RunEnded& end) {
      status = end.exit_status;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "prozent: %s\n", error.what());
    }
    platform.paint();
    prozent_run_ended(status);
  }
}

}  // namespace web
