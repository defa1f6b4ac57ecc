/*
 * Converts the magnitude of an extended-format binary number into an exact decimal string and
 * rounds it half up. Digits are held as an integer string with leading zeros stripped and a
 * fraction string. A value m × 2^-k is expanded as m × 5^k shifted k places, using BigUnsigned in
 * base-10^9 limbs; nudge adds a tiny exact amount at a chosen scale.
 */
#include "numbers/exact_decimal.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace numbers {
namespace {

// An unsigned integer of any size in limbs of nine decimal digits, least
// significant first; just enough arithmetic to expand a binary fraction.
class BigUnsigned {
 public:
  // Zero leaves no limbs at all, and digits() then returns "0".
  explicit BigUnsigned(std::uint64_t value) {
    while (value != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value % kBase));
      value /= kBase;
    }
  }

  // Multiplies by base^exponent, a chunk that fits 32 bits at a time.
  void multiply_by_power(std::uint32_t base, int exponent) {
    std::uint32_t chunk = 1;
    int chunk_exponent = 0;
    // Finds the largest power of base that fits 32 bits: 5^13 for base 5, 2^31 for base 2. Large
    // exponents then need far fewer passes over the limbs.
    while (chunk <= UINT32_MAX / base) {
      chunk *= base;
      ++chunk_exponent;
    }
    for (; exponent >= chunk_exponent; exponent -= chunk_exponent) multiply(chunk);
    for (; exponent > 0; --exponent) multiply(base);
  }

  [[nodiscard]] std::string digits() const {
    if (limbs_.empty()) return "0";
    std::string text = std::to_string(limbs_.back());
    // Every limb below the top one is padded to nine digits, so a limb of 7 is written as
    // 000000007.
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      text.append(kLimbDigits - part.size(), '0');
      text += part;
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kBase = 1'000'000'000;
  static constexpr std::size_t kLimbDigits = 9;

  void multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      // A limb is below 10^9 and the factor below 2^32, so the product plus carry stays within 64
      // bits.
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
  }

  std::vector<std::uint32_t> limbs_;
};

// Adds one to a string of decimal digits, growing it when the carry runs out.
void increment(std::string& digits) {
  std::size_t i = digits.size();
  while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
  if (i == 0) {
    digits.insert(digits.begin(), '1');
  } else {
    ++digits[i - 1];
  }
}

// Sum of two digit strings aligned at their last digits.
std::string add_aligned(const std::string& a, const std::string& b) {
  std::string sum(std::max(a.size(), b.size()), '0');
  int carry = 0;
  for (std::size_t i = 0; i < sum.size(); ++i) {
    // Reads digits from the right, treating the shorter string as having leading zeros: "95" + "7"
    // gives "102".
    const int da = i < a.size() ? a[a.size() - 1 - i] - '0' : 0;
    const int db = i < b.size() ? b[b.size() - 1 - i] - '0' : 0;
    const int d = da + db + carry;
    sum[sum.size() - 1 - i] = static_cast<char>('0' + d % 10);
    carry = d / 10;
  }
  if (carry != 0) sum.insert(sum.begin(), '1');
  return sum;
}

}  // namespace

ExactDecimal::ExactDecimal(const std::string& digits, int fraction_length) {
  // A negative fraction length counts as 0. For digits "12345", length 2 gives 123.45, and length
  // 7 gives 0.0012345 with an empty integer.
  const auto fraction_size = static_cast<std::size_t>(std::max(fraction_length, 0));
  if (fraction_size >= digits.size()) {
    fraction_ = std::string(fraction_size - digits.size(), '0') + digits;
  } else {
    integer_ = digits.substr(0, digits.size() - fraction_size);
    fraction_ = digits.substr(digits.size() - fraction_size);
  }
  strip_leading_zeros();
}

ExactDecimal ExactDecimal::of(ExtendedBits magnitude) {
  if (magnitude.significand == 0) return {};
  // magnitude = mantissa * 2^exponent; subnormals have the exponent of 1.
  auto mantissa = magnitude.significand;
  const int stored_exponent = magnitude.sign_exponent & 0x7FFF;
  // Takes off the extended format's bias of 16383 and the 63 binary places after the significand's
  // top bit. 1.0 (significand 2^63, stored exponent 16383) gives exponent -63.
  int exponent = std::max(stored_exponent, 1) - 16383 - 63;
  // Shifting out trailing zero bits keeps the expansion short: 1.0 reduces to mantissa 1 with
  // exponent 0, and 0.5 to 1 × 2^-1, which becomes "5" with one decimal.
  while (exponent < 0 && (mantissa & 1) == 0) {
    mantissa >>= 1;
    ++exponent;
  }
  BigUnsigned value(mantissa);
  if (exponent >= 0) {
    value.multiply_by_power(2, exponent);
    return {value.digits(), 0};
  }
  // m / 2^k = m * 5^k / 10^k
  value.multiply_by_power(5, -exponent);
  return {value.digits(), -exponent};
}

ExactDecimal ExactDecimal::nudge(int scale) {
  BigUnsigned five_power(1);
  // 5^63 with 63 + scale decimals is exactly 2^-63 × 10^-scale.
  five_power.multiply_by_power(5, 63);
  return {five_power.digits(), 63 + scale};
}

ExactDecimal& ExactDecimal::operator+=(const ExactDecimal& other) {
  const std::size_t fraction_size = std::max(fraction_.size(), other.fraction_.size());
  auto padded = [fraction_size](const ExactDecimal& d) {
    // Both operands are padded with trailing zeros to the same fraction length, so they line up as
    // plain integers and the split point stays valid.
    return d.integer_ + d.fraction_ + std::string(fraction_size - d.fraction_.size(), '0');
  };
  const std::string sum = add_aligned(padded(*this), padded(other));
  integer_ = sum.substr(0, sum.size() - fraction_size);
  fraction_ = sum.substr(sum.size() - fraction_size);
  strip_leading_zeros();
  return *this;
}

void ExactDecimal::round_half_up(int decimals) {
  if (decimals >= 0) {
    const auto kept = static_cast<std::size_t>(decimals);
    // Only the first dropped digit decides; resize pads a shorter fraction with zeros. For 3.125
    // at two decimals the result is 3.13. For 0.995 it is 1.00, with the carry moving into the
    // integer.
    const bool up = fraction_.size() > kept && fraction_[kept] >= '5';
    fraction_.resize(kept, '0');
    if (!up) return;
    std::string digits = integer_ + fraction_;
    increment(digits);
    integer_ = digits.substr(0, digits.size() - kept);
    fraction_ = digits.substr(digits.size() - kept);
    return;
  }
  const auto dropped = static_cast<std::size_t>(-decimals);
  fraction_.clear();
  // Dropping more digits than the integer has leaves zero, since such a value is below half the
  // rounding step.
  if (dropped > integer_.size()) {
    integer_.clear();
    return;
  }
  const bool up = integer_[integer_.size() - dropped] >= '5';
  std::string kept = integer_.substr(0, integer_.size() - dropped);
  // With exactly as many digits dropped as the integer has, kept is empty and a carry makes "1": 7
  // rounded to tens gives 10.
  if (up) increment(kept);
  integer_ = kept + std::string(dropped, '0');
  strip_leading_zeros();
}

bool ExactDecimal::is_zero() const {
  // An empty integer stands for zero, since leading zeros are always stripped.
  return integer_.empty() && fraction_.find_first_not_of('0') == std::string::npos;
}

int ExactDecimal::leading_fraction_zeros() const {
  const std::size_t first = fraction_.find_first_not_of('0');
  return static_cast<int>(first == std::string::npos ? fraction_.size() : first);
}

void ExactDecimal::strip_leading_zeros() {
  // An all-zero integer is erased to empty, because find_first_not_of returns npos and min limits
  // the erase to the string's size.
  integer_.erase(0, std::min(integer_.find_first_not_of('0'), integer_.size()));
}

}  // namespace numbers
