#include "platform/runtime/extended.h"

#include <bit>
#include <limits>

namespace platform {
namespace {

using Wide = unsigned __int128;

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

int LeadingZeros(Wide wide) {
  const auto high = static_cast<std::uint64_t>(wide >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(wide));
}

// 1 when a value cut to `kept` goes up to the next one: the exact value lies beyond halfway,
// or halfway with kept odd. Computed without branches, as the outcome follows no pattern.
std::uint64_t RoundingIncrement(std::uint64_t kept, bool aboveHalf, bool half) {
  return static_cast<std::uint64_t>(aboveHalf | (half & ((kept & 1) != 0)));
}

// The largest r with r² ≤ radicand, for a radicand of 2^126 or more: 64 bits.
std::uint64_t IntegerSqrt(Wide radicand) {
  // First the 32-bit root of the top 64 bits, by Newton's method from above, starting on the
  // tangent to the root at 2^64, which lies above it (at most 25 % above on [2^62, 2^64)).
  const auto top = static_cast<std::uint64_t>(radicand >> 64);
  std::uint64_t root = (top >> 33) + (std::uint64_t{1} << 31);
  for (std::uint64_t next = (root + top / root) / 2; next < root; next = (root + top / root) / 2) root = next;

  // Shifted by 32 bits it is within 2^-31 of the root of the radicand, from below: one
  // Newton step lands a few units above the root, never below it.
  const Wide estimate = Wide{root} << 32;
  const Wide stepped = (estimate + radicand / estimate) / 2;
  std::uint64_t result = stepped > std::numeric_limits<std::uint64_t>::max()
                             ? std::numeric_limits<std::uint64_t>::max()
                             : static_cast<std::uint64_t>(stepped);
  while (Wide{result} * result > radicand) --result;
  return result;
}

struct QuotientAndRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

// high × 2^64 ÷ d, for d of 2^63 or more and high below d, given the reciprocal
// ⌊(2^128 − 1) ÷ d⌋ − 2^64: the quotient is estimated from the reciprocal, then corrected by
// the remainder (Möller and Granlund's division of two words by one, the low word being 0).
QuotientAndRemainder DivideShifted(std::uint64_t high, std::uint64_t d, std::uint64_t reciprocal) {
  const Wide estimate = Wide{reciprocal} * high + (Wide{high} << 64);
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

}  // namespace

Extended Extended::FromDouble(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biasedExponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  // A subnormal double has no hidden bit and the exponent of the smallest normal one.
  return biasedExponent == 0 ? Scaled(fraction, -1074, negative)
                             : Scaled(fraction | (std::uint64_t{1} << 52), biasedExponent - 1075, negative);
}

double Extended::ToDouble() const {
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

Extended Extended::Nearest(bool negative, std::uint64_t kept, int scale, bool aboveHalf, bool half) {
  kept += RoundingIncrement(kept, aboveHalf, half);
  if (kept == 0) return Extended(negative, kTopBit, scale + 1);  // carried out of 2^64 - 1
  return Extended(negative, kept, scale);
}

Extended Extended::Rounded(bool negative, Wide wide, int scale, bool sticky) {
  const int shift = LeadingZeros(wide);
  wide <<= shift;
  const auto rest = static_cast<std::uint64_t>(wide);
  return Nearest(negative, static_cast<std::uint64_t>(wide >> 64), scale - shift + 64,
                 rest > kTopBit || (rest == kTopBit && sticky), rest == kTopBit && !sticky);
}

Extended Extended::operator-() const {
  return Extended(!negative_, significand_, scale_);
}

Extended operator+(const Extended& a, const Extended& b) {
  if (b.significand_ == 0) return a.significand_ != 0 ? a : Extended(a.negative_ && b.negative_, 0, 0);
  if (a.significand_ == 0) return b;

  const bool aIsLarger = a.scale_ > b.scale_ || (a.scale_ == b.scale_ && a.significand_ >= b.significand_);
  const Extended& larger = aIsLarger ? a : b;
  const Extended& smaller = aIsLarger ? b : a;

  // Both significands placed 63 bits up, the smaller one shifted down to the larger one's
  // scale; what falls below bit 0 only counts as sticky.
  const int shift = larger.scale_ - smaller.scale_;
  const Wide big = Wide{larger.significand_} << 63;
  Wide small = 0;
  bool sticky = false;
  if (shift < 127) {
    small = (Wide{smaller.significand_} << 63) >> shift;
    sticky = shift > 63 && (smaller.significand_ & ((std::uint64_t{1} << (shift - 63)) - 1)) != 0;
  } else {
    sticky = true;
  }

  const int scale = larger.scale_ - 63;
  if (a.negative_ == b.negative_) return Extended::Rounded(larger.negative_, big + small, scale, sticky);
  // The part of the smaller value lost below bit 0 lowers the difference by less than one.
  const Wide difference = big - small - (sticky ? 1 : 0);
  if (difference == 0) return Extended();
  return Extended::Rounded(larger.negative_, difference, scale, sticky);
}

Extended operator-(const Extended& a, const Extended& b) {
  return a + -b;
}

Extended operator*(const Extended& a, const Extended& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.significand_ == 0 || b.significand_ == 0) return Extended(negative, 0, 0);
  // The product of two significands has 127 or 128 bits.
  Wide product = Wide{a.significand_} * b.significand_;
  int scale = a.scale_ + b.scale_ + 64;
  if ((product >> 127) == 0) {
    product <<= 1;
    --scale;
  }
  const auto rest = static_cast<std::uint64_t>(product);
  return Extended::Nearest(negative, static_cast<std::uint64_t>(product >> 64), scale, rest > kTopBit,
                           rest == kTopBit);
}

Extended operator/(const Extended& a, const Extended& b) {
  return ExtendedDivisor(b).Divide(a);
}

Extended Sqrt(const Extended& a) {
  if (a.significand_ == 0) return a;

  // The significand placed 63 or 64 bits up, whichever leaves an even scale, has a 64-bit
  // root. A root is never halfway between two integers, so the remainder beyond the root
  // decides: the exact root is nearer the next integer when the remainder exceeds the root.
  // Rounding up never reaches 2^64: the radicand is at most 2^128 - 2^64, below
  // (2^64 - 1/2)^2.
  const int shift = (a.scale_ % 2 == 0) ? 64 : 63;
  const Wide radicand = Wide{a.significand_} << shift;
  std::uint64_t root = IntegerSqrt(radicand);
  if (radicand - Wide{root} * root > root) ++root;
  return Extended(false, root, (a.scale_ - shift) / 2);
}

ExtendedDivisor::ExtendedDivisor(const Extended& divisor)
    : divisor_(divisor),
      reciprocal_(static_cast<std::uint64_t>(((Wide{~divisor.significand_} << 64) | ~std::uint64_t{0}) /
                                             divisor.significand_)) {}

Extended ExtendedDivisor::Divide(const Extended& dividend) const {
  const std::uint64_t d = divisor_.significand_;
  const bool negative = dividend.negative_ != divisor_.negative_;
  if (dividend.significand_ == 0) return Extended(negative, 0, 0);

  // Both significands lie in [2^63, 2^64), so the quotient of the dividend's placed 64 bits up
  // has 65 bits when it is not below the divisor's: its last bit is then the first one dropped,
  // and the remainder tells whether anything follows. Otherwise it has 64 bits, and twice the
  // remainder against the divisor tells both.
  const int scale = dividend.scale_ - divisor_.scale_ - 64;
  if (dividend.significand_ >= d) {
    const auto [low, remainder] = DivideShifted(dividend.significand_ - d, d, reciprocal_);
    const bool dropped = (low & 1) != 0;
    return Extended::Nearest(negative, kTopBit | (low >> 1), scale + 1, dropped && remainder != 0,
                             dropped && remainder == 0);
  }
  const auto [quotient, remainder] = DivideShifted(dividend.significand_, d, reciprocal_);
  const Wide twice = Wide{remainder} << 1;
  return Extended::Nearest(negative, quotient, scale, twice > d, twice == d);
}

}  // namespace platform
