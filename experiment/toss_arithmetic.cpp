/*
 * Computes the toss step's percentages, fluctuation interval, totals and pixel sizes with
 * platform::Extended values, converting each result to double once at the end.
 */
#include "experiment/toss_arithmetic.h"

#include "experiment/ordinate_scale.h"
#include "platform/runtime/arithmetic.h"
#include "platform/runtime/extended.h"

namespace experiment {
namespace {

using platform::Extended;

constexpr Extended kFifty = Extended::FromInteger(50);
constexpr Extended kHundred = Extended::FromInteger(100);

}  // namespace

double Percentage(std::int32_t count, std::int32_t n) {
  return PercentagesAfter(n).Of(count);
}

PercentagesAfter::PercentagesAfter(std::int32_t n) : tosses_(Extended::FromInteger(n)) {}

double PercentagesAfter::Of(std::int32_t count) const {
  return (tosses_.Divide(Extended::FromInteger(count)) * kHundred).ToDouble();
}

Interval FluctuationInterval(std::int32_t n) {
  // For n = 100 the half-width is 10, giving 60 and 40; for n = 1 it is 100, giving 150 and −50.
  const Extended halfWidth = kHundred / Sqrt(Extended::FromInteger(n));
  return {(kFifty + halfWidth).ToDouble(), (kFifty - halfWidth).ToDouble()};
}

double Total(double first, double second) {
  return (Extended::FromDouble(first) + Extended::FromDouble(second)).ToDouble();
}

std::int32_t Ordinate(double percentage) {
  return static_cast<std::int32_t>(kPixelsPerPoint * static_cast<std::int32_t>(platform::Round(percentage)));
}

// For example, 57.5 rounds to its even neighbour 58, giving a bar 116 pixels wide.
std::int32_t BarWidth(double percentage) {
  return static_cast<std::int32_t>(2 * static_cast<std::int32_t>(platform::Round(percentage)));
}

}  // namespace experiment
