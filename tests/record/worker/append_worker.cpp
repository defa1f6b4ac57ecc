// One of many programs appending to one record file at once, for the
// Windows test of the lock: append_worker FILE WRITER LINES EVENT waits for
// the named event, then appends its lines one by one.
#include <string>

#include "appended_lines.h"
#include "record/record_file.h"
#include "windows/locked_append_file.h"
#include "windows/win32.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const int writer = std::stoi(argv[2]);
  const int lines = std::stoi(argv[3]);
  HANDLE go = OpenEventA(SYNCHRONIZE, FALSE, argv[4]);
  if (go == nullptr || WaitForSingleObject(go, 60'000) != WAIT_OBJECT_0) return 3;
  CloseHandle(go);
  const record::Opening opening = record::open_record_file<windows::LockedAppendFile>(argv[1]);
  if (opening.file == nullptr) return 4;
  return append_as_a_run(*opening.file, writer, lines) ? 0 : 5;
}
