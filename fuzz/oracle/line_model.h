#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "console/scan_codes.h"

namespace oracle {

// The line the pupil is typing, kept by the editing rules alone: the edit
// position p, the length n, overtype, Backspace only at the end, Escape
// clearing, and at most 254 bytes.
class LineModel {
 public:
  // Applies one key as READKEY gives it: `special` with its code, otherwise
  // the character. Returns the finished line (bytes and CR LF) on Enter.
  std::optional<std::string> key(bool special, std::uint8_t code) {
    if (special) return special_key(code);
    switch (code) {
      case 13:
        return finish();
      case 8:
      case 19:
        backspace();
        break;
      case 27:
      case 25:
        p_ = n_ = 0;
        break;
      case 26:
        break;
      default:
        type(code);
        break;
    }
    return std::nullopt;
  }

 private:
  static constexpr std::size_t kMax = 254;

  std::optional<std::string> special_key(std::uint8_t code) {
    switch (code) {
      case console::scan::kEnter:
        return finish();
      case console::scan::kKeypadSlash:
        type('/');
        break;
      case console::scan::kHome:
        p_ = 0;
        break;
      case console::scan::kLeft:
        p_ -= p_ > 0 ? 1 : 0;
        break;
      case console::scan::kRight:
        p_ += p_ < n_ ? 1 : 0;
        break;
      case console::scan::kEnd:
        p_ = n_;
        break;
      default:
        break;
    }
    return std::nullopt;
  }

  void type(std::uint8_t byte) {
    if (p_ >= kMax) return;
    line_.resize(std::max(line_.size(), p_ + 1));
    line_[p_++] = static_cast<char>(byte);
    if (p_ > n_) n_ = p_;
  }

  void backspace() {
    if (p_ > 0 && p_ == n_) n_ = --p_;
  }

  std::string finish() {
    std::string done = line_.substr(0, n_) + "\r\n";
    line_.clear();
    p_ = n_ = 0;
    return done;
  }

  std::string line_;
  std::size_t p_ = 0;
  std::size_t n_ = 0;
};

}  // namespace oracle
