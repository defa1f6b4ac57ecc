#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "record/csv_line.h"
#include "record/record.h"
#include "record/record_file.h"

// The whole of a record file as it is on the disk.
inline std::string file_contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Lines of a test of many writers: writer, number and a tail long enough
// that a torn or interleaved write would show.
inline std::string writer_line(int writer, int number) {
  return std::to_string(writer) + ';' + std::to_string(number) + ';' + std::string(150, 'x') +
         "\r\n";
}

// Checks a file many writers appended to: one start (byte-order mark and
// header) at its beginning, then only whole lines, each writer's in its order
// and all of them there. Empty when it holds; otherwise what is wrong.
inline std::string check_appended(std::string_view contents, int writers, int lines_each) {
  if (!contents.starts_with(record::kFileStart)) return "the file does not begin with the header";
  contents.remove_prefix(record::kFileStart.size());
  std::map<int, int> next;
  int count = 0;
  while (!contents.empty()) {
    const std::size_t end = contents.find("\r\n");
    if (end == std::string_view::npos) return "an unfinished line at the end";
    const std::string line(contents.substr(0, end + 2));
    contents.remove_prefix(end + 2);
    const int writer = std::stoi(line);
    if (line != writer_line(writer, next[writer])) return "a torn or misplaced line: " + line;
    ++next[writer];
    ++count;
  }
  if (count != writers * lines_each) return std::to_string(count) + " lines";
  for (const auto& [writer, lines] : next) {
    if (lines != lines_each) return "writer " + std::to_string(writer) + " has its lines missing";
  }
  return {};
}

// One writer's lines, each added as an evaluation adds it; a line the lock
// kept out (others held it) goes with a later one, and what is left is
// tried again at the end, as a run's end does. True when all are written.
inline bool append_as_a_run(record::RecordFile& file, int writer, int lines) {
  record::Record record(file);
  for (int line = 0; line < lines; ++line) record.add(writer_line(writer, line));
  for (int end_try = 0; end_try < 100; ++end_try) {
    if (record.retry()) return true;
  }
  return false;
}
