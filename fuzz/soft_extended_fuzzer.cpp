// The software extended type beside the x87, bit for bit: two operands
// through every operation, comparison and conversion the lesson uses, or a
// text through the real conversion and back through STR_REAL.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_check.h"
#include "numbers/bit_cast.h"
#include "numbers/number_text.h"
#include "numbers/real.h"
#include "numbers/real_to_text.h"

namespace {

using numbers::ExtendedBits;
using numbers::SoftExtended;

// Ten bytes as an encoding the x87 itself produces: the integer bit set
// exactly when the exponent is not 0.
ExtendedBits operand(const std::uint8_t* bytes) {
  ExtendedBits bits;
  std::memcpy(&bits.significand, bytes, 8);
  // Byte 8 is the low half and byte 9 the high half, so the bytes 0x01 0x80 give 0x8001: sign set,
  // exponent 1.
  bits.sign_exponent = static_cast<std::uint16_t>(bytes[8] | bytes[9] << 8);
  const std::uint64_t integer_bit = std::uint64_t{1} << 63;
  // Exponent 0 clears bit 63 and any other exponent, 0x7FFF included, sets it, so neither side is
  // ever handed an encoding with the integer bit contradicting the exponent.
  if ((bits.sign_exponent & 0x7FFF) == 0) {
    bits.significand &= ~integer_bit;
  } else {
    bits.significand |= integer_bit;
  }
  return bits;
}

void check_same(long double hardware, SoftExtended software, const char* what) {
  // Bits are compared, not values, so NaN payloads and signs must match and +0 must not pass for
  // -0.
  fuzz_check(numbers::extended_bits(hardware) == software.bits(), what);
}

void check_same_text(long double hardware, SoftExtended software, int width, int decimals) {
  fuzz_check(
      numbers::STR_REAL(hardware, width, decimals) == numbers::STR_REAL(software, width, decimals),
      "STR_REAL");
}

void check_operands(ExtendedBits a, ExtendedBits b, std::uint8_t layout) {
  const long double x = numbers::long_double_from(a);
  const long double y = numbers::long_double_from(b);
  const SoftExtended u = SoftExtended::from_bits(a);
  const SoftExtended v = SoftExtended::from_bits(b);
  check_same(x + y, u + v, "+");
  check_same(x - y, u - v, "-");
  check_same(x * y, u * v, "*");
  check_same(x / y, u / v, "/");
  check_same(-x, -u, "negation");
  // Every comparison is checked, including with NaN operands, where the hardware answers false to
  // all but !=.
  fuzz_check((x < y) == (u < v) && (x <= y) == (u <= v) && (x == y) == (u == v) &&
                 (x > y) == (u > v) && (x >= y) == (u >= v) && (x != y) == (u != v),
             "comparison");
  // The narrowing to double is compared as 64 bits, so rounding direction and NaN payloads must
  // agree too.
  fuzz_check(numbers::bit_cast<std::uint64_t>(static_cast<double>(x)) ==
                 numbers::bit_cast<std::uint64_t>(static_cast<double>(u)),
             "to double");
  fuzz_check(numbers::TRUNC(x) == static_cast<std::int64_t>(u), "TRUNC");
  // The significand bytes of a are reused as a double; since operand forced bit 63, the double is
  // negative exactly when a's exponent is not 0.
  const double d = numbers::bit_cast<double>(a.significand);
  check_same(static_cast<long double>(d), SoftExtended(d), "from double");
  // Likewise n is negative whenever b's exponent is not 0.
  const auto n = static_cast<std::int64_t>(b.significand);
  check_same(static_cast<long double>(n), SoftExtended(n), "from integer");
  // Width and decimals share bits 3 and 4 of layout: layout 200 gives width 200 % 32 = 8 and
  // decimals 200 / 8 % 20 = 5.
  check_same_text(x, u, layout % 32, layout / 8 % 20);
}

void check_text(const std::string& text, std::uint8_t layout) {
  const auto x = numbers::convert_real<long double>(text);
  const auto u = numbers::convert_real<SoftExtended>(text);
  // The error positions must match before the values are compared bit for bit.
  fuzz_check(x.error == u.error, "error position");
  check_same(x.value, u.value, "real conversion");
  check_same_text(x.value, u.value, layout % 32, layout / 8 % 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Byte 0 bit 0 picks the mode and byte 1 is the layout; the rest is either two operands or a
  // text.
  if (size < 2) return 0;
  const std::uint8_t layout = data[1];
  if ((data[0] & 1) == 0) {
    // Two ten-byte operands from byte 2 need 2 + 10 + 10 = 22 bytes; any beyond that are ignored.
    if (size < 22) return 0;
    check_operands(operand(data + 2), operand(data + 12), layout);
  } else {
    // The text keeps its length, so it may be empty or hold zero bytes.
    check_text(std::string(reinterpret_cast<const char*>(data + 2), size - 2), layout);
  }
  return 0;
}
