#pragma once

#include "windows/found_console.h"
#include "windows/win32.h"

namespace windows {

// The console's requests to end the run: Ctrl+C, Ctrl+Break, the window's
// close button, a logoff, a shutdown. Windows tells them on a thread of its
// own; the run ends at its next wait through its normal end, which looks
// after the teacher's record, and that thread holds the process meanwhile
// (for the close button, a logoff or a shutdown only as long as the system
// gives it). A second request, or one the run no longer waits for, ends the
// process at once.
class EndRequests {
 public:
  // Handles the requests while this lives; `console` is put back at once.
  explicit EndRequests(FoundConsole& console);
  ~EndRequests();
  EndRequests(const EndRequests&) = delete;
  EndRequests& operator=(const EndRequests&) = delete;
};

// Signalled once an end was requested, for the run's waits; null before
// the first run.
HANDLE end_requested_event();

// Once the run's end is looked after: ends the process as the request would
// have (Ctrl+C and Ctrl+Break with STATUS_CONTROL_C_EXIT); returns when
// there was none.
void end_as_requested();

}  // namespace windows
