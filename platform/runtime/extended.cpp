#include "platform/runtime/extended.h"

#include <bit>
#include <limits>

namespace platform {
namespace {

using Wide = unsigned __int128;

int LeadingZeros(Wide wide) {
  const auto high = static_cast<std::uint64_t>(wide >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(wide));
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

Extended operator/(const Extended& a, const Extended& b) {
  return ExtendedDivisor(b).Divide(a);
}

Extended Sqrt(const Extended& a) {
  if (a.significand_ == 0) return a;

  // The significand placed 63 or 64 bits up, whichever leaves an even scale, has a 64-bit
  // root. A root is never halfway between two integers, so the remainder beyond the root
  // decides: the exact root is nearer the next integer when the remainder exceeds the root.
  // Rounding up never reaches 2^64: the radicand is at most 2^128 - 2^64, below (2^64 - 1/2)^2.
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

}  // namespace platform
