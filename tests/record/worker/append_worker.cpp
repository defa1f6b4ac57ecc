// One of many programs appending to one record file at once, for the
// Windows test of the lock: append_worker FILE WRITER LINES EVENT waits for
// the named event, then appends its lines one by one.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

#include "appended_lines.h"
#include "record/csv_line.h"
#include "record/record_file.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const int writer = std::stoi(argv[2]);
  const int lines = std::stoi(argv[3]);
  HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
  if (go == nullptr || WaitForSingleObject(go, 60'000) != WAIT_OBJECT_0) return 3;
  CloseHandle(go);
  const record::Opening opening = record::open_record_file(argv[1]);
  if (opening.file == nullptr) return 4;
  for (int line = 0; line < lines; ++line) {
    if (!opening.file->append(record::kFileStart, writer_line(writer, line))) return 5;
  }
  return 0;
}
