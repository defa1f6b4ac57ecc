// The integer conversion against a plain walk of its grammar: the same error
// position, the same value within 32 bits, and the 16-bit range reported as
// it is.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "numbers/number_text.h"
#include "oracle/integer_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const numbers::IntConversion got = numbers::convert_integer(text, 2);
  const oracle::IntegerReference want = oracle::reference_integer(text);
  fuzz_check(got.error == want.error, "error position");
  if (got.error != 0) {
    fuzz_check(got.value == 0, "an error gives the value 0");
    return 0;
  }
  fuzz_check(got.fits == (want.number >= -32768 && want.number <= 32767), "fits a 16-bit target");
  if (want.number >= INT32_MIN && want.number <= INT32_MAX) {
    fuzz_check(got.value == want.number, "value");
  } else {
    // Beyond 32 bits the value is the implementation's, but it must never
    // pass for a task count.
    fuzz_check(got.value < 1 || got.value > 10, "a number beyond 32 bits reads as 1 to 10");
  }
  return 0;
}
