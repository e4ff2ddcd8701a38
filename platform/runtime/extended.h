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

  // ±kept × 2^scale, kept having its top bit set, or the next value up when the exact value
  // lies beyond halfway to it, or halfway and kept is odd.
  static Extended Nearest(bool negative, std::uint64_t kept, int scale, bool aboveHalf, bool half);

  // ±wide × 2^scale, wide nonzero, rounded to 64 bits; `sticky` tells that the exact value has
  // further nonzero bits below those of wide.
  using Wide = unsigned __int128;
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
  Extended divisor_;
  std::uint64_t reciprocal_;  // ⌊(2^128 − 1) ÷ significand⌋ − 2^64
};

}  // namespace platform
