// The integer conversion against a plain walk of its grammar: the same error
// position, the same value, and the 16-bit range reported as it is.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/number_text.h"
#include "fuzz_check.h"
#include "oracle/integer_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const console::IntConversion got = console::convert_integer(text, 2);
  const oracle::IntegerReference want = oracle::reference_integer(text);
  fuzz_check(got.error == want.error, "error position");
  if (got.error != 0) {
    fuzz_check(got.value == 0, "an error gives the value 0");
    return 0;
  }
  fuzz_check(got.value == static_cast<std::int32_t>(static_cast<std::uint32_t>(want.number)),
             "value");
  fuzz_check(got.fits == (want.number >= -32768 && want.number <= 32767), "fits a 16-bit target");
  return 0;
}
