#include "windows/run_in_console.h"

#include <cstdio>
#include <optional>

#include "console/run.h"
#include "windows/end_requests.h"
#include "windows/found_console.h"
#include "windows/lesson_screen.h"
#include "windows/windows_platform.h"

namespace windows {
namespace {

// The console's own input and screen, whatever standard input and output are.
HANDLE open_console(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

void tell(const char* message) {
  std::fprintf(stderr, "%s\n", message);
}

}  // namespace

int run_in_console(const console::Program& program) {
  HANDLE input = open_console(L"CONIN$");
  HANDLE output = open_console(L"CONOUT$");
  if (input == INVALID_HANDLE_VALUE || output == INVALID_HANDLE_VALUE) {
    tell("prozent: braucht ein Konsolenfenster.");
    return console::kExitUsage;
  }
  int status = console::kExitUsage;
  {
    FoundConsole console(input, output);
    const EndRequests end_requests(console);
    console.set_title(L"" PROZENT_WINDOWS_TITLE);
    // Keys and size changes come as events; Ctrl+C stays the console's. No
    // selection with the mouse: it would halt the lesson's output until it ends.
    SetConsoleMode(input, ENABLE_PROCESSED_INPUT | ENABLE_WINDOW_INPUT | ENABLE_EXTENDED_FLAGS);
    LessonScreen screen(console, LessonScreen::Drawing::kEscapesWhereTaken);
    if (!screen.usable()) {
      console.restore();
      tell("prozent: die Konsole nimmt keinen Bildschirm an.");
    } else {
      // The last screen stays for as long as the console shows it.
      std::optional<WindowsPlatform> platform;
      status = console::run(
          [&]() -> console::Platform& {
            return platform.emplace(input, screen, console.attribute());
          },
          program, [&] { console.restore(); });
    }
    console.restore();
  }
  CloseHandle(output);
  CloseHandle(input);
  return status;
}

}  // namespace windows
