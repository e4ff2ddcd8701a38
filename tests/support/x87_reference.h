#pragma once

// The x87 unit of x86-64 processors as a reference for the program's extended arithmetic:
// its long double has a 64-bit significand, and under the x86-64 ABI its operations round to
// nearest, a tie going to the even significand, and its stores to a double round once more.
// This header is the one place where the program's sources meet that type.

#if !defined(__x86_64__)
#error "The x87 reference exists on x86-64 only."
#endif

#include <cmath>
#include <cstdint>
#include <limits>

#include "experiment/toss_arithmetic.h"
#include "platform/runtime/extended.h"

namespace x87 {

using Real = long double;
static_assert(std::numeric_limits<Real>::digits == 64);

// The toss step's values, computed by the x87 unit.
inline double Percentage(std::int32_t count, std::int32_t n) {
  return static_cast<double>(static_cast<Real>(count) / n * 100);
}

inline experiment::Interval FluctuationInterval(std::int32_t n) {
  const Real halfWidth = 100 / std::sqrt(static_cast<Real>(n));
  return {static_cast<double>(50 + halfWidth), static_cast<double>(50 - halfWidth)};
}

inline double Total(double first, double second) {
  return static_cast<double>(static_cast<Real>(first) + static_cast<Real>(second));
}

// Exact conversions between the two representations, for values with a scale that the x87
// exponent can hold.
inline Real FromExtended(const platform::Extended& value) {
  const Real magnitude = std::ldexp(static_cast<Real>(value.Significand()), value.Scale());
  return value.IsNegative() ? -magnitude : magnitude;
}

inline platform::Extended ToExtended(Real value) {
  int exponent = 0;
  const Real fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  return platform::Extended::Scaled(significand, exponent - 64, std::signbit(value));
}

// The operations of the extended type, done by the x87 unit.
inline platform::Extended Sum(const platform::Extended& a, const platform::Extended& b) {
  return ToExtended(FromExtended(a) + FromExtended(b));
}
inline platform::Extended Difference(const platform::Extended& a, const platform::Extended& b) {
  return ToExtended(FromExtended(a) - FromExtended(b));
}
inline platform::Extended Product(const platform::Extended& a, const platform::Extended& b) {
  return ToExtended(FromExtended(a) * FromExtended(b));
}
inline platform::Extended Quotient(const platform::Extended& a, const platform::Extended& b) {
  return ToExtended(FromExtended(a) / FromExtended(b));
}
inline platform::Extended Root(const platform::Extended& a) {
  return ToExtended(std::sqrt(FromExtended(a)));
}
inline double ToDouble(const platform::Extended& a) {
  return static_cast<double>(FromExtended(a));
}

}  // namespace x87
