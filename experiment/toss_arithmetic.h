#pragma once

#include <cstdint>

#include "platform/runtime/extended.h"

namespace experiment {

// The arithmetic of one toss step. Quotients, products, roots and sums are computed with a
// 64-bit significand and rounded once to a double, so that exact halves such as 23 in 40
// (57.5 %) stay exact halves; roundings to an integer go to the even neighbour on a tie.

// count ÷ n × 100, n ≥ 1.
double Percentage(std::int32_t count, std::int32_t n);

// The percentages of the counters after n tosses, n ≥ 1, the division by n being prepared once
// for all of them: Of(count) is Percentage(count, n).
class PercentagesAfter {
 public:
  explicit PercentagesAfter(std::int32_t n);
  double Of(std::int32_t count) const;

 private:
  platform::ExtendedDivisor tosses_;
};

// The fluctuation interval after n tosses, n ≥ 1: 50 ± 100 ÷ √n.
struct Interval {
  double upper;
  double lower;
};
Interval FluctuationInterval(std::int32_t n);

// The sum of two percentages.
double Total(double first, double second);

// Height in chart pixels of a percentage: kPixelsPerPoint (ordinate_scale.h) per rounded percentage point.
std::int32_t Ordinate(double percentage);

// Width in pixels of a bar gauge: 2 pixels per rounded percentage point.
std::int32_t BarWidth(double percentage);

}  // namespace experiment
