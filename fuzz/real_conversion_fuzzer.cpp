// The real conversion against a plain walk of its grammar and the C
// library's correctly rounded strtold: the same error position, and the
// same value, exactly where one rounding of N / 10^k is all there is.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "numbers/number_text.h"
#include "numbers/real.h"
#include "oracle/real_reference.h"

namespace {

// The converted value and the C library's in long double. Where that is not
// the x87 format (WebAssembly), the software type holds the lesson's reals,
// and the correctly rounded value is rounded once more to 80 bits.
[[maybe_unused]] long double as_long_double(long double x) {
  return x;
}
[[maybe_unused]] long double as_long_double(numbers::SoftExtended x) {
  return static_cast<long double>(x);
}

long double correctly_rounded(const std::string& text) {
  const long double exact = std::strtold(text.c_str(), nullptr);
#ifdef PROZENT_X87_LONG_DOUBLE
  return exact;
#else
  return static_cast<long double>(numbers::SoftExtended(exact));
#endif
}

// Beyond the largest double, or an exponent above 4930: refusing is allowed.
bool may_refuse(const oracle::RealReference& want, long double exact) {
  return want.exponent > 4930 || std::fabs(exact) > static_cast<long double>(DBL_MAX) * (1 - 1e-9L);
}

void check_value(const oracle::RealReference& want, long double got, long double exact) {
  if (!want.has_exponent && want.mantissa_digits <= 19) {
    fuzz_check(got == exact, "value of a plain decimal is N / 10^k rounded once");
    return;
  }
  const long double magnitude = std::fabs(exact);
  if (magnitude > 1e-4900L && magnitude < 1e4900L) {
    fuzz_check(std::fabs(got - exact) <= magnitude * 1e-12L, "value near the decimal");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const numbers::RealConversion converted = numbers::convert_real(text);
  const struct {
    long double value;
    std::int32_t error;
  } got = {as_long_double(converted.value), converted.error};
  const oracle::RealReference want = oracle::reference_real(text);
  if (want.error != 0) {
    // An exponent beyond 4930 may be refused where it stands.
    if (want.exponent <= 4930) fuzz_check(got.error == want.error, "error position");
    fuzz_check(got.error != 0, "a text outside the grammar accepted");
    fuzz_check(got.value == 0, "an error gives the value 0");
    return 0;
  }
  const long double exact = correctly_rounded(text);
  if (got.error != 0) {
    fuzz_check(may_refuse(want, exact), "a number in range refused");
    fuzz_check(got.value == 0, "an error gives the value 0");
    return 0;
  }
  fuzz_check(std::fabs(got.value) <= static_cast<long double>(DBL_MAX), "accepted beyond a double");
  check_value(want, got.value, exact);
  return 0;
}
