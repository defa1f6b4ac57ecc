#include "common/process_stats.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace bench {
namespace {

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

Activity activity_between(const ProcessStats& before, const ProcessStats& after) {
  return Activity{
      .cpu_ms = static_cast<double>(after.cpu_ns - before.cpu_ns) / 1e6,
      .wakeups = after.voluntary - before.voluntary,
      .timeslices = after.timeslices - before.timeslices,
      .involuntary = after.involuntary - before.involuntary,
  };
}

}  // namespace bench
