#include "windows/windows_platform.h"

#include <array>

#include "windows/end_requests.h"
#include "windows/key_event.h"

// Windows 10 1803 and later keep to a high-resolution timer's due time within
// well under a millisecond; older ones refuse the flag and get a plain timer.
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace windows {
namespace {

using console::kNsPerMs;
constexpr std::int64_t kNsPerTimerUnit = 100;

HANDLE make_high_resolution_timer() {
  return CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION,
                                TIMER_ALL_ACCESS);
}

// Without a high-resolution timer, timers and Sleep end on the system's
// tick of 15.6 ms, late enough to miss the 10 ms pause after a tone: the
// tick is set to 1 ms for the run. Loaded only where needed, so the .exe
// imports no more than before.
using TimePeriodCall = UINT(WINAPI*)(UINT);
TimePeriodCall time_period_call(HMODULE winmm, const char* name) {
  if (winmm == nullptr) return nullptr;
  // Through void (*)(): GetProcAddress's type says nothing of the call's.
  return reinterpret_cast<TimePeriodCall>(
      reinterpret_cast<void (*)()>(GetProcAddress(winmm, name)));
}

// A beep queued on the system's thread pool: the first one may load the
// sound system for tens of milliseconds, which must not hold the pauses up.
void CALLBACK beep(PTP_CALLBACK_INSTANCE /*instance*/, void* /*context*/) {
  MessageBeep(MB_OK);
}

[[noreturn]] void console_gone() {
  throw console::RunEnded{kConsoleGoneStatus};
}

// Nanoseconds of a clock that never goes back.
std::int64_t monotonic_ns() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f{};
    QueryPerformanceFrequency(&f);
    return static_cast<std::int64_t>(f.QuadPart);
  }();
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  const std::int64_t ticks = now.QuadPart;
  return ticks / frequency * console::kNsPerSecond +
         ticks % frequency * console::kNsPerSecond / frequency;
}

}  // namespace

WindowsPlatform::WindowsPlatform(HANDLE input, LessonScreen& screen, std::uint8_t startup_attribute)
    : input_(input),
      screen_(screen),
      startup_attribute_(startup_attribute),
      timer_(make_high_resolution_timer()) {
  if (timer_ != nullptr) return;
  timer_ = CreateWaitableTimerW(nullptr, TRUE, nullptr);
  // From the system directory only: a winmm.dll beside the .exe on a share
  // must not be loaded.
  winmm_ = LoadLibraryExW(L"winmm.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  if (const auto begin_period = time_period_call(winmm_, "timeBeginPeriod")) {
    fine_ticks_ = begin_period(1) == 0;
  }
}

WindowsPlatform::~WindowsPlatform() {
  if (fine_ticks_) {
    if (const auto end_period = time_period_call(winmm_, "timeEndPeriod")) end_period(1);
  }
  if (winmm_ != nullptr) FreeLibrary(winmm_);
  if (timer_ != nullptr) CloseHandle(timer_);
}

void WindowsPlatform::sound_alert() {
  if (TrySubmitThreadpoolCallback(beep, nullptr, nullptr) == FALSE) MessageBeep(MB_OK);
}

console::LocalTime WindowsPlatform::local_time() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds, now.wYear, now.wMonth, now.wDay};
}

std::uint32_t WindowsPlatform::tick_ms() {
  return GetTickCount();
}

// The pauses' clock, so the working time and the pacing agree.
std::uint64_t WindowsPlatform::steady_ms() {
  return static_cast<std::uint64_t>(now_ns() / kNsPerMs);
}

std::int64_t WindowsPlatform::now_ns() {
  return monotonic_ns();
}

void WindowsPlatform::take_input() {
  DWORD pending = 0;
  if (GetNumberOfConsoleInputEvents(input_, &pending) == FALSE) console_gone();
  std::array<INPUT_RECORD, 64> records{};
  while (pending > 0) {
    DWORD read = 0;
    const DWORD wanted = std::min<DWORD>(pending, records.size());
    if (ReadConsoleInputW(input_, records.data(), wanted, &read) == FALSE) console_gone();
    for (DWORD i = 0; i < read; ++i) {
      if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) resized();
      if (const auto key = key_event_from(records[i])) queue(*key);
    }
    pending = read < pending ? pending - read : 0;
  }
}

void WindowsPlatform::resized() {
  if (screen_.resized(frame_latch().latest())) frame_latch().drawn_afresh();
}

// Wakes for the console's input as well, so a window made too small shows
// the notice at once, and for a request to end the run (Ctrl+C, the close
// button), which ends it here, through its normal end.
std::int64_t WindowsPlatform::wait_for_input(std::int64_t timeout_ns) {
  HANDLE end_requested = end_requested_event();
  if (timeout_ns < 0) {
    const std::array<HANDLE, 2> handles{input_, end_requested};
    const DWORD count = end_requested != nullptr ? 2 : 1;
    const DWORD woken = WaitForMultipleObjects(count, handles.data(), FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0 + 1) throw console::RunEnded{kConsoleGoneStatus};
    if (woken != WAIT_OBJECT_0) console_gone();
    take_input();
    return 0;
  }
  LARGE_INTEGER due{};
  due.QuadPart = -((timeout_ns + kNsPerTimerUnit - 1) / kNsPerTimerUnit);
  if (timer_ == nullptr || SetWaitableTimer(timer_, &due, 0, nullptr, nullptr, FALSE) == FALSE) {
    Sleep(static_cast<DWORD>((timeout_ns + kNsPerMs - 1) / kNsPerMs));
    return timeout_ns;
  }
  const std::array<HANDLE, 3> handles{timer_, input_, end_requested};
  const DWORD count = end_requested != nullptr ? 3 : 2;
  const DWORD woken = WaitForMultipleObjects(count, handles.data(), FALSE, INFINITE);
  if (woken == WAIT_OBJECT_0 + 2) throw console::RunEnded{kConsoleGoneStatus};
  if (woken != WAIT_OBJECT_0 + 1) return timeout_ns;
  take_input();
  return 0;
}

}  // namespace windows
