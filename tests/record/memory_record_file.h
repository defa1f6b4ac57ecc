#pragma once

#include <string>
#include <string_view>

#include "record/record_file.h"

// A record file in memory that can be told to fail its next appends.
class MemoryRecordFile final : public record::RecordFile {
 public:
  bool append(std::string_view start, std::string_view lines) override {
    ++attempts;
    if (failures_ahead > 0) {
      --failures_ahead;
      return false;
    }
    if (contents.empty()) contents = start;
    contents += lines;
    return true;
  }

  std::string contents;
  int failures_ahead = 0;
  int attempts = 0;
};
