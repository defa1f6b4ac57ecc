/*
 * Reads what the Linux kernel accounts to processes from /proc. read_process_stats walks each
 * thread directory under task, adding its schedstat run time and timeslices and its status file's
 * context-switch counts, then takes the whole process's VmHWM. session_companions scans every
 * numeric /proc entry for processes whose session id equals the leader's pid. activity_between
 * subtracts two readings field by field.
 */
#include "common/process_stats.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

// Returns the first number after "key:" in a status file, or 0 when the key is absent or the file
// cannot be read; e.g. "VmHWM:    5120 kB" gives 5120.
std::uint64_t status_field(const std::filesystem::path& status, const std::string& key) {
  std::ifstream in(status);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + ":", 0) == 0) {
      std::istringstream fields(line.substr(key.size() + 1));
      std::uint64_t value = 0;
      fields >> value;
      return value;
    }
  }
  return 0;
}

void add_thread(ProcessStats& stats, const std::filesystem::path& task) {
  std::ifstream schedstat(task / "schedstat");
  std::uint64_t run_ns = 0;
  std::uint64_t wait_ns = 0;
  std::uint64_t slices = 0;
  // schedstat holds three numbers: nanoseconds on a CPU, nanoseconds waiting to run, and
  // timeslices run; the wait time is read only to reach the third.
  schedstat >> run_ns >> wait_ns >> slices;
  stats.cpu_ns += run_ns;
  stats.timeslices += slices;
  stats.voluntary += status_field(task / "status", "voluntary_ctxt_switches");
  stats.involuntary += status_field(task / "status", "nonvoluntary_ctxt_switches");
  ++stats.threads;
}

}  // namespace

ProcessStats read_process_stats(pid_t pid) {
  const std::filesystem::path process = "/proc/" + std::to_string(pid);
  ProcessStats stats;
  for (const auto& task : std::filesystem::directory_iterator(process / "task")) {
    add_thread(stats, task.path());
  }
  stats.peak_rss_kib = status_field(process / "status", "VmHWM");
  return stats;
}

std::vector<pid_t> session_companions(pid_t leader) {
  std::vector<pid_t> out;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    // Only all-digit names are processes; entries such as self are skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat_file(entry.path() / "stat");
    std::string stat;
    std::getline(stat_file, stat);
    // pid (comm) state ppid pgrp session ...: comm may hold blanks and ')'.
    const auto after_comm = stat.rfind(')');
    if (after_comm == std::string::npos) continue;
    std::istringstream fields(stat.substr(after_comm + 1));
    char state = 0;
    long ppid = 0;
    long group = 0;
    long session = 0;
    fields >> state >> ppid >> group >> session;
    const auto pid = static_cast<pid_t>(std::stol(name));
    if (session == leader && pid != leader) out.push_back(pid);
  }
  return out;
}

Activity activity_between(const ProcessStats& before, const ProcessStats& after) {
  return Activity{
      .cpu_ms = static_cast<double>(after.cpu_ns - before.cpu_ns) / 1e6,
      .wakeups = after.voluntary - before.voluntary,
      .timeslices = after.timeslices - before.timeslices,
      .involuntary = after.involuntary - before.involuntary,
  };
}

}  // namespace bench
