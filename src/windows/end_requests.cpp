#include "windows/end_requests.h"

#include <atomic>

#include "console/exit_status.h"

namespace windows {
namespace {

// How long the thread of a close, logoff or shutdown holds the process for
// the run's end: the system ends the process some seconds after its event
// anyway.
constexpr DWORD kEndGraceMs = 4'000;
constexpr DWORD kNoRequest = 0xFFFF'FFFF;

std::atomic<FoundConsole*> g_console{nullptr};
std::atomic<DWORD> g_request{kNoRequest};
// Made once and kept for the process: a request's thread may still wait on
// them after the run.
HANDLE g_requested = nullptr;  // set by a request
HANDLE g_finished = nullptr;   // set once the run's end is looked after

bool by_keyboard(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

// On a thread of its own. Ctrl+C and Ctrl+Break are taken as handled: the
// run ends at its next wait and the program then ends with the status
// Windows gives them (wine would report 0 for a process that returns from
// Ctrl+C, as if the lesson had ended); waiting here would hold up the
// console the run restores. For the window closing, a logoff or a shutdown,
// the system ends the process once the handler returns: it waits for the
// run's end first, as long as the system allows. A second request, or one
// outside the run, ends the process at once.
BOOL WINAPI on_console_event(DWORD event) {
  if (FoundConsole* console = g_console.load()) console->restore();
  DWORD none = kNoRequest;
  const bool first = g_console.load() != nullptr && g_request.compare_exchange_strong(none, event);
  if (!first) {
    if (by_keyboard(event)) ExitProcess(STATUS_CONTROL_C_EXIT);
    return FALSE;
  }
  SetEvent(g_requested);
  if (by_keyboard(event)) return TRUE;
  WaitForSingleObject(g_finished, kEndGraceMs);
  return FALSE;
}

}  // namespace

EndRequests::EndRequests(FoundConsole& console) {
  if (g_requested == nullptr) {
    g_requested = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_finished = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  }
  g_console.store(&console);
  SetConsoleCtrlHandler(on_console_event, TRUE);
}

EndRequests::~EndRequests() {
  SetConsoleCtrlHandler(on_console_event, FALSE);
  g_console.store(nullptr);
}

HANDLE end_requested_event() {
  return g_requested;
}

void end_as_requested() {
  const DWORD event = g_request.load();
  if (event == kNoRequest) return;
  if (g_finished != nullptr) SetEvent(g_finished);
  ExitProcess(by_keyboard(event) ? STATUS_CONTROL_C_EXIT
                                 : static_cast<UINT>(console::kExitFailure));
}

}  // namespace windows
