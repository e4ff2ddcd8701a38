/*
 * Works out a series entry on demand from the toss record, as an ordinate.
 */
#include "experiment/run_series.h"

#include <cassert>

#include "experiment/toss_arithmetic.h"

namespace experiment {

std::int32_t RunSeries::Entry(std::int32_t n) const {
  assert(n >= 0 && n < length_);
  if (n < 1 || n > record_.Done()) return 0;
  switch (of_) {
    case Of::Coin: {
      const std::int32_t ones = record_.OnesAfter(coin_, n);
      // Coin 1's curve shows PILE, so its count is the tosses minus its draws of 1.
      return Ordinate(Percentage(coin_ == 0 ? n - ones : ones, n));
    }
    case Of::UpperBound: return Ordinate(FluctuationInterval(n).upper);
    case Of::LowerBound: return Ordinate(FluctuationInterval(n).lower);
  }
  return 0;
}

}  // namespace experiment
