#pragma once

#include <bit>
#include <cstdint>

namespace platform {

// A real number with a 64-bit significand, the precision in which the toss step computes
// its percentages, its interval and its total before keeping them as doubles.
//
// Every operation rounds its exact result once to the nearest value with a 64-bit
// significand, a tie going to the even significand; ToDouble rounds once more, the same way,
// to a double. Only integer arithmetic is used, so the results are the same on every
// processor and under every floating-point setting.
//
// Values are finite. The exponent is a 32-bit integer and is not checked: the values met by
// the program (integers, finite doubles and a few sums, products, quotients and roots of
// them) stay many orders of magnitude inside its range.
class Extended {
 public:
  // Zero.
  constexpr Extended() = default;

  // ±integer × 2^power, exact.
  static constexpr Extended Scaled(std::uint64_t integer, int power, bool negative = false) {
    if (integer == 0) return Extended(negative, 0, 0);
    const int shift = std::countl_zero(integer);
    return Extended(negative, integer << shift, power - shift);
  }

  // Exact conversions.
  static constexpr Extended FromInteger(std::int64_t integer) {
    const auto magnitude = static_cast<std::uint64_t>(integer);
    return Scaled(integer < 0 ? 0 - magnitude : magnitude, 0, integer < 0);
  }
  static Extended FromDouble(double value);  // value finite

  // The nearest double, a tie going to the even one: ±infinity beyond the largest double,
  // and values below the smallest normal double rounded to the subnormal spacing.
  double ToDouble() const;

  // The value is ±Significand() × 2^Scale(); a nonzero significand has its top bit set.
  std::uint64_t Significand() const { return significand_; }
  int Scale() const { return scale_; }
  bool IsNegative() const { return negative_; }

  Extended operator-() const;
  friend Extended operator+(const Extended& a, const Extended& b);
  friend Extended operator-(const Extended& a, const Extended& b);
  friend Extended operator*(const Extended& a, const Extended& b);
  friend Extended operator/(const Extended& a, const Extended& b);  // b nonzero
  friend Extended Sqrt(const Extended& a);                          // a not below zero

 private:
  constexpr Extended(bool negative, std::uint64_t significand, int scale)
      : significand_(significand), scale_(scale), negative_(negative) {}

  friend class ExtendedDivisor;

  using Wide = unsigned __int128;
  static constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

  // 1 when a value cut to `kept` goes up to the next one: the exact value lies beyond halfway,
  // or halfway with kept odd. Computed without branches, as the outcome follows no pattern.
  static std::uint64_t RoundingIncrement(std::uint64_t kept, bool aboveHalf, bool half) {
    return static_cast<std::uint64_t>(aboveHalf | (half & ((kept & 1) != 0)));
  }

  // ±kept × 2^scale, kept having its top bit set, or the next value up when the exact value
  // lies beyond halfway to it, or halfway and kept is odd.
  static Extended Nearest(bool negative, std::uint64_t kept, int scale, bool aboveHalf, bool half);

  // ±wide × 2^scale, wide nonzero, rounded to 64 bits; `sticky` tells that the exact value has
  // further nonzero bits below those of wide.
  static Extended Rounded(bool negative, Wide wide, int scale, bool sticky);

  std::uint64_t significand_ = 0;
  std::int32_t scale_ = 0;
  bool negative_ = false;
};

// Division by one value, repeated: the reciprocal of its significand is worked out once, after
// which each quotient takes two multiplications where it would take a division (N. Möller and
// T. Granlund, "Improved division by invariant integers", 2011). The quotients are those of
// operator/, which goes through it.
class ExtendedDivisor {
 public:
  explicit ExtendedDivisor(const Extended& divisor);  // divisor nonzero

  Extended Divide(const Extended& dividend) const;

 private:
  struct QuotientAndRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
  };
  static QuotientAndRemainder DivideShifted(std::uint64_t high, std::uint64_t d, std::uint64_t reciprocal);

  Extended divisor_;
  std::uint64_t reciprocal_;  // ⌊(2^128 − 1) ÷ significand⌋ − 2^64
};

// The operations of a percentage, inline: the toss step runs them 21 times.

inline double Extended::ToDouble() const {
  const std::uint64_t sign = negative_ ? kTopBit : 0;
  if (significand_ == 0) return std::bit_cast<double>(sign);

  // The value lies in [2^exponent, 2^(exponent + 1)). A normal double keeps the top 53 bits
  // of the significand; below 2^-1022 fewer are kept, none below 2^-1075.
  const int exponent = scale_ + 63;
  constexpr std::uint64_t kInfinity = std::uint64_t{0x7FF} << 52;
  if (exponent > 1023) return std::bit_cast<double>(sign | kInfinity);
  std::uint64_t field = 0;
  std::uint64_t kept = 0;
  std::uint64_t rest = 0;
  if (exponent >= -1022) {
    // kept carries the hidden bit into the exponent field, which is why the field is written
    // one lower.
    field = static_cast<std::uint64_t>(exponent + 1022) << 52;
    kept = significand_ >> 11;
    rest = significand_ << 53;
  } else {
    const int dropped = 11 + (-1022 - exponent);
    if (dropped > 64) return std::bit_cast<double>(sign);
    kept = dropped == 64 ? 0 : significand_ >> dropped;
    rest = significand_ << (64 - dropped);
  }
  // A carry out of the rounding moves on to the next binade: from the largest double to
  // infinity, and from the subnormals to the smallest normal double.
  kept += RoundingIncrement(kept, rest > kTopBit, rest == kTopBit);
  return std::bit_cast<double>(sign | (field + kept));
}

inline Extended Extended::Nearest(bool negative, std::uint64_t kept, int scale, bool aboveHalf, bool half) {
  kept += RoundingIncrement(kept, aboveHalf, half);
  if (kept == 0) return Extended(negative, kTopBit, scale + 1);  // carried out of 2^64 - 1
  return Extended(negative, kept, scale);
}

inline Extended operator*(const Extended& a, const Extended& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.significand_ == 0 || b.significand_ == 0) return Extended(negative, 0, 0);
  // The product of two significands has 127 or 128 bits.
  Extended::Wide product = Extended::Wide{a.significand_} * b.significand_;
  int scale = a.scale_ + b.scale_ + 64;
  if ((product >> 127) == 0) {
    product <<= 1;
    --scale;
  }
  const auto rest = static_cast<std::uint64_t>(product);
  return Extended::Nearest(negative, static_cast<std::uint64_t>(product >> 64), scale,
                           rest > Extended::kTopBit, rest == Extended::kTopBit);
}

// high × 2^64 ÷ d, for d of 2^63 or more and high below d, given the reciprocal
// ⌊(2^128 − 1) ÷ d⌋ − 2^64: the quotient is estimated from the reciprocal, then corrected by
// the remainder (Möller and Granlund's division of two words by one, the low word being 0).
inline ExtendedDivisor::QuotientAndRemainder ExtendedDivisor::DivideShifted(std::uint64_t high,
                                                                            std::uint64_t d,
                                                                            std::uint64_t reciprocal) {
  const Extended::Wide estimate = Extended::Wide{reciprocal} * high + (Extended::Wide{high} << 64);
  std::uint64_t quotient = static_cast<std::uint64_t>(estimate >> 64) + 1;
  std::uint64_t remainder = 0 - quotient * d;
  if (remainder > static_cast<std::uint64_t>(estimate)) {
    --quotient;
    remainder += d;
  }
  if (remainder >= d) {
    ++quotient;
    remainder -= d;
  }
  return {quotient, remainder};
}

inline Extended ExtendedDivisor::Divide(const Extended& dividend) const {
  const std::uint64_t d = divisor_.significand_;
  const bool negative = dividend.negative_ != divisor_.negative_;
  if (dividend.significand_ == 0) return Extended(negative, 0, 0);

  // Both significands lie in [2^63, 2^64), so the quotient of the dividend's placed 64 bits up
  // has 65 bits when it is not below the divisor's, its last bit being then the first one
  // dropped, and 64 bits otherwise, twice the remainder then telling whether the dropped part
  // is above half. It is never exactly half: the quotient would then be an odd number of 65
  // bits times a power of two, and the dividend's significand a multiple of that number.
  const int scale = dividend.scale_ - divisor_.scale_ - 64;
  if (dividend.significand_ >= d) {
    const std::uint64_t low = DivideShifted(dividend.significand_ - d, d, reciprocal_).quotient;
    return Extended::Nearest(negative, Extended::kTopBit | (low >> 1), scale + 1, (low & 1) != 0, false);
  }
  const auto [quotient, remainder] = DivideShifted(dividend.significand_, d, reciprocal_);
  return Extended::Nearest(negative, quotient, scale, (Extended::Wide{remainder} << 1) > d, false);
}

}  // namespace platform
