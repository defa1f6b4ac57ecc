#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "windows/win32.h"

namespace windows {

// The console as the program found it (modes, code pages, title, the screen
// buffer in use with its size, window, colours, colour table and cursor), and the
// way back to it. Restoring is safe from the console's control handler,
// which Windows runs on a thread of its own, and happens once.
class FoundConsole {
 public:
  FoundConsole(HANDLE input, HANDLE output);
  ~FoundConsole();
  FoundConsole(const FoundConsole&) = delete;
  FoundConsole& operator=(const FoundConsole&) = delete;

  [[nodiscard]] HANDLE input() const { return input_; }
  [[nodiscard]] HANDLE output() const { return output_; }

  // The attribute the console writes with; light grey on black where the
  // console keeps it to itself.
  [[nodiscard]] std::uint8_t attribute() const;

  // Makes `buffer` the one the console shows until the restore.
  void show(HANDLE buffer);
  // The window's title until the restore, which puts the one found back.
  void set_title(const wchar_t* title);
  // The colour table was changed: the restore puts the one found back.
  void colours_changed() { colours_changed_ = true; }

  // Puts everything back as found; later calls do nothing. While `lock()`
  // is held by the drawing thread, a restore waits for it.
  void restore();
  [[nodiscard]] bool restored() const { return restored_; }
  [[nodiscard]] std::unique_lock<std::mutex> lock() { return std::unique_lock(mutex_); }

 private:
  HANDLE input_;
  HANDLE output_;
  DWORD input_mode_ = 0;
  DWORD output_mode_ = 0;
  bool has_input_mode_ = false;
  bool has_output_mode_ = false;
  UINT input_code_page_ = 0;
  UINT output_code_page_ = 0;
  CONSOLE_SCREEN_BUFFER_INFOEX info_{};
  bool has_info_ = false;
  std::wstring title_;
  bool has_title_ = false;
  bool title_changed_ = false;
  CONSOLE_CURSOR_INFO cursor_{};
  bool has_cursor_ = false;
  bool switched_ = false;
  bool colours_changed_ = false;
  bool restored_ = false;
  std::mutex mutex_;
};

}  // namespace windows
