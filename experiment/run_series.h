#pragma once

#include <cstdint>

#include "experiment/series_view.h"
#include "experiment/toss_record.h"

namespace experiment {

// One of a run's 22 series, worked out from the record when an entry is read: entry n is 0
// for the tosses not made (a stopped run's curves fall to the axis) and otherwise the
// ordinate after toss n of
// - a coin's percentage: coin 1's PILE, another coin's draws of 1;
// - a bound of the fluctuation interval, which depends on n alone.
class RunSeries final : public SeriesView {
 public:
  enum class Of { Coin, UpperBound, LowerBound };

  // `length` is the series' length as the run state keeps it; `coin` counts from 0 for coin 1.
  RunSeries(const TossRecord& record, const std::int32_t& length, Of of, int coin = 0)
      : record_(record), length_(length), of_(of), coin_(coin) {}

  std::int32_t Length() const override { return length_; }
  std::int32_t Entry(std::int32_t n) const override;

 private:
  const TossRecord& record_;
  const std::int32_t& length_;
  Of of_;
  int coin_;
};

}  // namespace experiment
