#pragma once

#include <cmath>
#include <cstdint>

#include "platform/runtime/errors.h"

namespace platform {

// Rounds to the nearest integer, a tie going to the even integer
// (12.5 -> 12, 37.5 -> 38, -1.5 -> -2). Does not depend on the current
// floating-point rounding mode. Throws ERangeError for NaN, infinities and
// values whose rounding does not fit in 64 bits.
inline std::int64_t Round(double value) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (!(value >= -kTwoTo63 && value < kTwoTo63)) throw ERangeError();

  const double below = std::floor(value);
  const double excess = value - below;  // exact: the fraction bits of value
  double rounded = below;
  if (excess > 0.5 || (excess == 0.5 && std::fmod(below, 2.0) != 0.0)) rounded = below + 1.0;
  return static_cast<std::int64_t>(rounded);
}

}  // namespace platform
