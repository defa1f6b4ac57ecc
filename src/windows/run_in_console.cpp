#include "windows/run_in_console.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include "console/run.h"
#include "windows/found_console.h"
#include "windows/lesson_screen.h"
#include "windows/windows_platform.h"

namespace windows {
namespace {

// The console to put back when the run is ended from outside.
std::atomic<FoundConsole*> found_console{nullptr};

// Runs on a thread of its own. Ctrl+C and Ctrl+Break end the run with the
// status Windows gives them (wine would report 0, as if the lesson had
// ended); for the window closing, a logoff or a shutdown, the system ends
// the process after the handler.
BOOL WINAPI on_console_event(DWORD event) {
  if (FoundConsole* console = found_console.load()) console->restore();
  if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) ExitProcess(STATUS_CONTROL_C_EXIT);
  return FALSE;
}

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
    found_console.store(&console);
    SetConsoleCtrlHandler(on_console_event, TRUE);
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
    SetConsoleCtrlHandler(on_console_event, FALSE);
    found_console.store(nullptr);
  }
  CloseHandle(output);
  CloseHandle(input);
  return status;
}

}  // namespace windows
