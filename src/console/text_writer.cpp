#include "console/text_writer.h"

#include "numbers/number_text.h"
#include "numbers/real_to_text.h"

namespace console {

void TextWriter::write_string(std::string_view text, int width) {
  put_blanks(width, text.size());
  for (const char c : text) put(static_cast<std::uint8_t>(c));
}

void TextWriter::write_char(std::uint8_t byte, int width) {
  put_blanks(width, 1);
  put(byte);
}

void TextWriter::write_integer(std::int32_t value, int width) {
  write_string(numbers::INT_STR(value), width);
}

void TextWriter::write_real(numbers::Real value, int width, int decimals) {
  write_string(numbers::STR_REAL(value, width, decimals), width);
}

void TextWriter::write_end() {
  if (output_.flush) output_.flush(output_);
  output_.position = 0;
}

void TextWriter::line_end() {
  for (const std::uint8_t byte : output_.line_end) put(byte);
  write_end();
}

void TextWriter::put(std::uint8_t byte) {
  output_.buffer[static_cast<std::size_t>(output_.position++)] = byte;
  if (output_.position == TEXTREC::kBufferSize) hand_over();
}

// Blanks in front of a text shorter than its width; a longer text is never cut.
void TextWriter::put_blanks(int width, std::size_t length) {
  for (auto i = static_cast<std::ptrdiff_t>(length); i < width; ++i) put(' ');
}

// A full buffer goes to the screen at once and filling goes on.
void TextWriter::hand_over() {
  if (output_.inout) output_.inout(output_);
  output_.position = 0;
}

}  // namespace console
