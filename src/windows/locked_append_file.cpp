#include "windows/locked_append_file.h"

#include <utility>

#include "windows/file_error_text.h"
#include "windows/text_output.h"
#include "windows/utf8_command_line.h"
#include "windows/win32.h"

namespace windows {
namespace {

// A handle closed on every way out; closing it lets go of its lock too.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (valid()) CloseHandle(handle_);
  }
  [[nodiscard]] bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  [[nodiscard]] HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

// Others may read, write and even rename it meanwhile: the lock, not the
// sharing mode, keeps the lines whole. Anything but a disk file (a device,
// a pipe) is refused, and so is a link in the file's place: in a folder
// others may write, it would take the lines into a file of the pupil's own.
HANDLE open_for_appending(const std::wstring& path, DWORD disposition, DWORD& error) {
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition,
                  FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return file;
  }
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileType(file) != FILE_TYPE_DISK ||
      GetFileInformationByHandle(file, &information) == FALSE ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    CloseHandle(file);
    error = ERROR_NOT_SUPPORTED;
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

// The folder of `path` is there to make the file in.
DWORD folder_error(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  const std::wstring folder =
      separator == std::wstring::npos ? L"." : path.substr(0, separator + 1);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return ERROR_PATH_NOT_FOUND;
  return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? ERROR_SUCCESS : ERROR_PATH_NOT_FOUND;
}

bool append_locked(HANDLE file, std::string_view start, std::string_view lines) {
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) == FALSE) return false;
  if (SetFilePointerEx(file, size, nullptr, FILE_BEGIN) == FALSE) return false;
  const std::string bytes =
      size.QuadPart == 0 ? std::string(start) + std::string(lines) : std::string(lines);
  DWORD written = 0;
  if (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != FALSE &&
      written == bytes.size() && FlushFileBuffers(file) != FALSE) {
    return true;
  }
  // What a failed write left is cut off under the same lock: no torn line stays.
  if (SetFilePointerEx(file, size, nullptr, FILE_BEGIN) != FALSE && SetEndOfFile(file) != FALSE) {
    FlushFileBuffers(file);
  }
  return false;
}

}  // namespace

std::optional<LockedAppendFile> LockedAppendFile::open(const std::string& path,
                                                       std::string& reason) {
  std::wstring wide_path = wide_from_utf8(path);
  DWORD error = 0;
  const Handle file(open_for_appending(wide_path, OPEN_EXISTING, error));
  // Not there yet: made at the first line, so a run refused later leaves no
  // empty file behind.
  if (!file.valid() && error == ERROR_FILE_NOT_FOUND) error = folder_error(wide_path);
  if (!file.valid() && error != ERROR_SUCCESS) {
    reason = file_error_text(error);
    return std::nullopt;
  }
  return LockedAppendFile(std::move(wide_path));
}

bool LockedAppendFile::try_append(std::string_view start, std::string_view lines, bool& lock_busy) {
  lock_busy = false;
  DWORD error = 0;
  const Handle file(open_for_appending(path_, OPEN_ALWAYS, error));
  if (!file.valid()) return false;
  // The whole file and all it may grow to, without waiting for it.
  OVERLAPPED whole{};
  if (LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                 MAXDWORD, &whole) == FALSE) {
    lock_busy = GetLastError() == ERROR_LOCK_VIOLATION;
    return false;
  }
  const bool written = append_locked(file.get(), start, lines);
  OVERLAPPED unlock{};
  UnlockFileEx(file.get(), 0, MAXDWORD, MAXDWORD, &unlock);
  return written;
}

bool LockedAppendFile::write_new(const std::string& path, std::string_view text) {
  const std::wstring wide_path = wide_from_utf8(path);
  bool whole = false;
  {
    const Handle file(CreateFileW(wide_path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;
    DWORD written = 0;
    whole = WriteFile(file.get(), text.data(), static_cast<DWORD>(text.size()), &written,
                      nullptr) != FALSE &&
            written == text.size() && FlushFileBuffers(file.get()) != FALSE;
  }
  if (!whole) DeleteFileW(wide_path.c_str());  // closed first: it is shared with no one
  return whole;
}

std::string LockedAppendFile::home_folder() {
  return utf8_variable("USERPROFILE");
}

std::uint64_t LockedAppendFile::process_id() {
  return GetCurrentProcessId();
}

std::string LockedAppendFile::read_start(const std::string& path, std::size_t size) {
  const Handle file(CreateFileW(wide_from_utf8(path).c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  std::string start(size, '\0');
  DWORD got = 0;
  if (!file.valid() ||
      ReadFile(file.get(), start.data(), static_cast<DWORD>(size), &got, nullptr) == FALSE) {
    got = 0;
  }
  start.resize(got);
  return start;
}

}  // namespace windows
