#pragma once

// Exact decimal expansion of a double, with a small big-integer routine, and
// its rounding to 15 significant digits half up. It uses neither the C++
// number formatting nor floating-point arithmetic, so the fuzz target of the
// number texts can compare FloatToStr with it.

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// A natural number in base 2^32, least significant limb first, no leading
// zero limb (zero is the empty vector).
class Natural {
 public:
  explicit Natural(std::uint64_t value) {
    while (value != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value));
      value >>= 32;
    }
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  // Divides in place and returns the remainder.
  std::uint32_t DivideBy(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
      const std::uint64_t current = (remainder << 32) | *limb;
      *limb = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
    return static_cast<std::uint32_t>(remainder);
  }

  bool IsZero() const { return limbs_.empty(); }

  // Decimal digits, most significant first, "0" for zero.
  std::string Digits() const {
    if (IsZero()) return "0";
    Natural rest = *this;
    std::string reversed;
    while (!rest.IsZero()) {
      std::uint32_t chunk = rest.DivideBy(1000000000u);
      for (int i = 0; i < 9; ++i) {
        reversed += static_cast<char>('0' + chunk % 10);
        chunk /= 10;
      }
    }
    while (reversed.size() > 1 && reversed.back() == '0') reversed.pop_back();
    return std::string(reversed.rbegin(), reversed.rend());
  }

 private:
  std::vector<std::uint32_t> limbs_;
};

// digits[0].digits[1]digits[2]... times 10^exponent; digits[0] is not '0'.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The exact value of a finite, nonzero double's magnitude, read from its bits.
inline Decimal ExactExpansion(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // magnitude = mantissa * 2^binaryExponent
  const std::uint64_t mantissa = biasedExponent == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
  const int binaryExponent = biasedExponent == 0 ? -1074 : biasedExponent - 1075;

  Natural scaled(mantissa);
  int powerOfTen = 0;
  // Powers by steps of 2^31 and 5^13, the largest that fit in a limb.
  if (binaryExponent >= 0) {
    int left = binaryExponent;
    for (; left >= 31; left -= 31) scaled.MultiplyBy(std::uint32_t{1} << 31);
    scaled.MultiplyBy(std::uint32_t{1} << left);
  } else {
    // mantissa / 2^k = mantissa * 5^k / 10^k
    int left = -binaryExponent;
    for (; left >= 13; left -= 13) scaled.MultiplyBy(1220703125u);  // 5^13
    for (; left > 0; --left) scaled.MultiplyBy(5);
    powerOfTen = binaryExponent;
  }
  Decimal exact;
  exact.digits = scaled.Digits();
  exact.exponent = static_cast<int>(exact.digits.size()) - 1 + powerOfTen;
  return exact;
}

// At most `count` significant digits, the dropped part rounded half up
// (a dropped part of exactly one half goes up), trailing zeros removed.
inline Decimal RoundHalfUp(Decimal exact, std::size_t count) {
  if (exact.digits.size() > count) {
    const bool up = exact.digits[count] >= '5';
    exact.digits.resize(count);
    if (up) {
      std::size_t i = count;
      while (i > 0 && exact.digits[i - 1] == '9') exact.digits[--i] = '0';
      if (i == 0) {
        exact.digits.insert(exact.digits.begin(), '1');
        exact.digits.pop_back();
        ++exact.exponent;
      } else {
        ++exact.digits[i - 1];
      }
    }
  }
  while (exact.digits.size() > 1 && exact.digits.back() == '0') exact.digits.pop_back();
  return exact;
}

}  // namespace fuzz
