#pragma once

#include <cstdint>

#include "experiment/series_view.h"
#include "experiment/toss_record.h"

namespace experiment {

// Coin `coin`'s series of a run (0 for coin 1, whose curve counts its PILE): entry n is the
// ordinate of the coin's percentage after toss n, worked out from the record when it is read,
// and 0 for the tosses not made.
class CoinSeries final : public SeriesView {
 public:
  CoinSeries(const TossRecord& record, const std::int32_t& length, int coin)
      : record_(record), length_(length), coin_(coin) {}

  std::int32_t Length() const override { return length_; }
  std::int32_t Entry(std::int32_t n) const override;

 private:
  const TossRecord& record_;
  const std::int32_t& length_;
  int coin_;
};

// A bound of the fluctuation interval: entry n is its ordinate after toss n, which depends on
// n alone, for the tosses made, and 0 for those not made.
class IntervalSeries final : public SeriesView {
 public:
  enum class Bound { Upper, Lower };

  IntervalSeries(const TossRecord& record, const std::int32_t& length, Bound bound)
      : record_(record), length_(length), bound_(bound) {}

  std::int32_t Length() const override { return length_; }
  std::int32_t Entry(std::int32_t n) const override;

 private:
  const TossRecord& record_;
  const std::int32_t& length_;
  Bound bound_;
};

}  // namespace experiment
