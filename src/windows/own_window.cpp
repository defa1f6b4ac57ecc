/*
 * Keeps a console window open after a failed run when no other process shares the console, by
 * writing a German prompt to the console itself and reading input records until a real key goes
 * down; a successful run, or one started from a shell, gets its status back at once.
 */
#include "windows/own_window.h"

#include <string_view>

#include "console/exit_status.h"
#include "windows/win32.h"

namespace windows {
namespace {

constexpr std::wstring_view kAskForKey = L"\r\nEine beliebige Taste schließt das Fenster.";

HANDLE open_console(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// Shift, Ctrl, Alt and the lock keys alone close nothing: Alt+Tab to another
// window must not.
bool closes_window(const KEY_EVENT_RECORD& key) {
  if (key.bKeyDown == FALSE) return false;
  switch (key.wVirtualKeyCode) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return false;
    default:
      return true;
  }
}

void wait_for_key(HANDLE input) {
  // Keys typed during the lesson would close the window unread.
  FlushConsoleInputBuffer(input);
  // Records that are not key presses are skipped by the loop below; a failed read ends the wait.
  SetConsoleMode(input, ENABLE_PROCESSED_INPUT);
  INPUT_RECORD event{};
  DWORD read = 0;
  while (ReadConsoleInputW(input, &event, 1, &read) != FALSE) {
    if (read == 1 && event.EventType == KEY_EVENT && closes_window(event.Event.KeyEvent)) return;
  }
}

}  // namespace

bool owns_console_window() {
  DWORD processes[2] = {};
  // With room for two IDs, the count returned is 1 only when this process is the console's sole
  // member; a shell sharing it makes it 2 or more.
  return GetConsoleProcessList(processes, 2) == 1;
}

int keep_window_open_after_error(int status) {
  if (status == console::kExitSuccess || !owns_console_window()) return status;
  HANDLE input = open_console(L"CONIN$");
  HANDLE output = open_console(L"CONOUT$");
  if (input != INVALID_HANDLE_VALUE && output != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    WriteConsoleW(output, kAskForKey.data(), static_cast<DWORD>(kAskForKey.size()), &written,
                  nullptr);
    wait_for_key(input);
  }
  if (output != INVALID_HANDLE_VALUE) CloseHandle(output);
  if (input != INVALID_HANDLE_VALUE) CloseHandle(input);
  return status;
}

}  // namespace windows
