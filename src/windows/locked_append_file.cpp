#include "windows/locked_append_file.h"

#include <utility>

#include "windows/file_error_text.h"
#include "windows/text_output.h"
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
// a pipe) is refused.
HANDLE open_for_appending(const std::wstring& path, DWORD& error) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return file;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    error = ERROR_NOT_SUPPORTED;
    return INVALID_HANDLE_VALUE;
  }
  return file;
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
  const Handle file(open_for_appending(wide_path, error));
  if (!file.valid()) {
    reason = file_error_text(error);
    return std::nullopt;
  }
  return LockedAppendFile(std::move(wide_path));
}

bool LockedAppendFile::append(std::string_view start, std::string_view lines) {
  DWORD error = 0;
  const Handle file(open_for_appending(path_, error));
  if (!file.valid()) return false;
  // The whole file and all it may grow to; the call waits for the lock.
  OVERLAPPED whole{};
  if (LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) == FALSE) {
    return false;
  }
  const bool written = append_locked(file.get(), start, lines);
  OVERLAPPED unlock{};
  UnlockFileEx(file.get(), 0, MAXDWORD, MAXDWORD, &unlock);
  return written;
}

}  // namespace windows
