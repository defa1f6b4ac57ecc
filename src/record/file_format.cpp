#include "record/file_format.h"

#include <filesystem>
#include <fstream>
#include <string>

#include "record/csv_line.h"

namespace record {

bool begins_with_other_header(const std::string& path) {
  // Through a path from UTF-8, which opens with the wide API on Windows.
  std::ifstream file(std::filesystem::path(std::u8string(path.begin(), path.end())),
                     std::ios::binary);
  std::string start(kFileStart.size(), '\0');
  file.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<std::size_t>(file.gcount()));
  return !start.empty() && start != kFileStart;
}

}  // namespace record
