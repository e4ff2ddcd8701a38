#include "experiment/run_series.h"

#include <cassert>

#include "experiment/toss_arithmetic.h"

namespace experiment {

std::int32_t CoinSeries::Entry(std::int32_t n) const {
  assert(n >= 0 && n < length_);
  if (n < 1 || n > record_.Done()) return 0;
  const std::int32_t ones = record_.OnesAfter(coin_, n);
  return Ordinate(Percentage(coin_ == 0 ? n - ones : ones, n));
}

std::int32_t IntervalSeries::Entry(std::int32_t n) const {
  assert(n >= 0 && n < length_);
  if (n < 1 || n > record_.Done()) return 0;
  const Interval interval = FluctuationInterval(n);
  return Ordinate(bound_ == Bound::Upper ? interval.upper : interval.lower);
}

}  // namespace experiment
