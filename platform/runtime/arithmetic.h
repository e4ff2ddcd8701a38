#pragma once

#include <cmath>
#include <cstdint>

#include "platform/runtime/errors.h"

namespace platform {

// Rounds to the nearest integer, a tie going to the even integer (12.5 -> 12, 37.5 -> 38, -1.5 ->
// -2). Does not depend on the current floating-point rounding mode. Throws ERangeError for NaN,
// infinities and values whose rounding does not fit in 64 bits.
inline std::int64_t Round(double value) {
  constexpr double kTwoTo52 = 4503599627370496.0;
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (std::fabs(value) < kTwoTo52) {
    // Truncation, its conversion back and the difference are all exact.
    const auto truncated = static_cast<std::int64_t>(value);
    const double fraction = value - static_cast<double>(truncated);
    const bool odd = (truncated & 1) != 0;
    if (fraction > 0.5 || (fraction == 0.5 && odd)) return truncated + 1;
    if (fraction < -0.5 || (fraction == -0.5 && odd)) return truncated - 1;
    return truncated;
  }
  // From 2^52 on, every double is a whole number.
  if (!(value >= -kTwoTo63 && value < kTwoTo63)) throw ERangeError();
  return static_cast<std::int64_t>(value);
}

}  // namespace platform
