#include "terminal/charset.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "console/cp850.h"

namespace terminal {
namespace {

// One iconv conversion, closed with its owner.
class Iconv {
 public:
  Iconv(std::string_view to, std::string_view from)
      : handle_(iconv_open(std::string(to).c_str(), std::string(from).c_str())) {}
  ~Iconv() {
    if (valid()) iconv_close(handle_);
  }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure is (iconv_t)-1
  [[nodiscard]] bool valid() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much of `in` as it can; stops at an invalid or incomplete
  // sequence, leaving `in` at it. Returns errno of the stop, or 0.
  int convert(std::string_view& in, std::string& out) {
    char buffer[256];
    while (!in.empty()) {
      char* source = const_cast<char*>(in.data());
      std::size_t source_left = in.size();
      char* target = buffer;
      std::size_t target_left = sizeof buffer;
      const std::size_t result = iconv(handle_, &source, &source_left, &target, &target_left);
      const int error = result == static_cast<std::size_t>(-1) ? errno : 0;
      out.append(buffer, static_cast<std::size_t>(target - buffer));
      in.remove_prefix(in.size() - source_left);
      if (error != 0 && error != E2BIG) return error;
    }
    return 0;
  }

  void reset() { iconv(handle_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t handle_;
};

// A lone byte from 0x80 to 0x9F is a C1 control to a terminal that honours
// 8-bit controls (0x9B starts a CSI, 0x9D an OSC), whatever the charset puts
// there (KOI8-R has box drawing). Multibyte charsets use those bytes only
// inside longer sequences.
bool is_c1_control(std::string_view glyph) {
  return glyph.size() == 1 && static_cast<unsigned char>(glyph[0]) >= 0x80 &&
         static_cast<unsigned char>(glyph[0]) <= 0x9F;
}

std::string converted_or_question_mark(Iconv& converter, std::string_view utf8) {
  std::string out;
  converter.reset();
  if (converter.convert(utf8, out) != 0 || out.empty() || is_c1_control(out)) out.assign(1, '?');
  return out;
}

std::string ascii_or_question_mark(char32_t code_point) {
  return std::string(1, code_point < 0x80 ? static_cast<char>(code_point) : '?');
}

}  // namespace

std::string locale_charset() {
  const char* name = nl_langinfo(CODESET);
  return name != nullptr && *name != '\0' ? name : "ANSI_X3.4-1968";
}

bool is_utf8(std::string_view charset) {
  return charset == "UTF-8" || charset == "utf-8" || charset == "UTF8" || charset == "utf8";
}

std::string from_utf8(std::string_view utf8, std::string_view charset) {
  if (is_utf8(charset)) return std::string(utf8);
  Iconv converter(charset, "UTF-8");
  std::string out;
  while (!utf8.empty()) {
    if (converter.valid() && converter.convert(utf8, out) == 0) break;
    if (utf8.empty()) break;
    if (static_cast<unsigned char>(utf8.front()) < 0x80) {
      out += utf8.front();  // no converter for this charset: ASCII still gets through
    } else {
      out += '?';
    }
    // Past the character: its first byte and its continuation bytes.
    utf8.remove_prefix(1);
    while (!utf8.empty() && (static_cast<unsigned char>(utf8.front()) & 0xC0) == 0x80) {
      utf8.remove_prefix(1);
    }
  }
  return out;
}

escape::OutputCharset output_charset(std::string_view charset) {
  std::optional<Iconv> converter;
  if (!is_utf8(charset)) converter.emplace(charset, "UTF-8");
  std::array<std::string, 256> glyphs;
  for (int byte = 0; byte < 256; ++byte) {
    const char32_t code_point = pc_glyph(static_cast<std::uint8_t>(byte));
    std::string utf8;
    console::append_utf8(utf8, code_point);
    std::string& glyph = glyphs[static_cast<std::size_t>(byte)];
    if (!converter) {
      glyph = utf8;
    } else if (!converter->valid()) {
      glyph = ascii_or_question_mark(code_point);
    } else {
      glyph = converted_or_question_mark(*converter, utf8);
    }
  }
  return escape::OutputCharset(std::move(glyphs));
}

struct InputCharset::Converter {
  explicit Converter(std::string_view charset) : iconv("UTF-8", charset) {}
  Iconv iconv;
};

InputCharset::InputCharset(std::string_view charset) {
  if (!is_utf8(charset)) converter_ = std::make_unique<Converter>(charset);
}

InputCharset::~InputCharset() = default;

std::string InputCharset::to_utf8(std::string_view bytes) {
  if (!converter_) return std::string(bytes);
  pending_.append(bytes);
  std::string out;
  std::string_view in = pending_;
  while (!in.empty()) {
    if (!converter_->iconv.valid()) {
      // No converter for this charset: only ASCII gets through.
      if (static_cast<unsigned char>(in.front()) < 0x80) out += in.front();
      in.remove_prefix(1);
      continue;
    }
    const int error = converter_->iconv.convert(in, out);
    if (error == EINVAL) break;           // the rest of a character is still to come
    if (error != 0) in.remove_prefix(1);  // unreadable: drop the byte
  }
  pending_.erase(0, pending_.size() - in.size());
  return out;
}

}  // namespace terminal
