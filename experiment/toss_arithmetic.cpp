#include "experiment/toss_arithmetic.h"

#include <cmath>

#include "platform/runtime/arithmetic.h"

namespace experiment {

using platform::Extended;

double Percentage(std::int32_t count, std::int32_t n) {
  const Extended quotient = static_cast<Extended>(count) / static_cast<Extended>(n);
  return static_cast<double>(quotient * 100);
}

Interval FluctuationInterval(std::int32_t n) {
  const Extended half_width = 100 / std::sqrt(static_cast<Extended>(n));
  return {static_cast<double>(50 + half_width), static_cast<double>(50 - half_width)};
}

double Total(double first, double second) {
  return static_cast<double>(static_cast<Extended>(first) + static_cast<Extended>(second));
}

std::int32_t Ordinate(double percentage) {
  return static_cast<std::int32_t>(6 * static_cast<std::int32_t>(platform::Round(percentage)));
}

std::int32_t BarWidth(double percentage) {
  return static_cast<std::int32_t>(2 * static_cast<std::int32_t>(platform::Round(percentage)));
}

}  // namespace experiment
