#pragma once

#include <sys/types.h>

#include <cstdint>
#include <vector>

namespace bench {

// What the kernel accounts to a process, summed over all its threads.
struct ProcessStats {
  std::uint64_t cpu_ns = 0;        // time on a CPU (schedstat)
  std::uint64_t timeslices = 0;    // times it was put on a CPU (schedstat)
  std::uint64_t voluntary = 0;     // context switches by blocking
  std::uint64_t involuntary = 0;   // context switches by preemption
  std::uint64_t peak_rss_kib = 0;  // VmHWM
  int threads = 0;
};

ProcessStats read_process_stats(pid_t pid);

// The other processes of the session that `leader` leads: for a Windows
// program under wine, wine's console and services started with it.
std::vector<pid_t> session_companions(pid_t leader);

// The wake-ups between two readings: every time the process blocked again
// after running, i.e. the growth of its voluntary context switches.
struct Activity {
  double cpu_ms = 0;
  std::uint64_t wakeups = 0;
  std::uint64_t timeslices = 0;
  std::uint64_t involuntary = 0;
};

Activity activity_between(const ProcessStats& before, const ProcessStats& after);

}  // namespace bench
