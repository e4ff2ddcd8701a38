#pragma once

#include <array>
#include <cstdint>

#include "experiment/toss_record.h"

namespace experiment {

// The fluctuation interval read in integers, exactly, for the texts that say what the chart
// shows.

// Whether a coin that counts c after n tosses (n ≥ 1) lies within the fluctuation interval, its
// bounds included: 100·c/n within 50 ± 100/√n, that is |2c − n| ≤ 2√n, or (2c − n)² ≤ 4n.
bool WithinInterval(std::int64_t c, std::int64_t n);

// Each coin's count after a toss as its curve shows it: coin 1's PILE, coins 2 to 20's draws
// of 1 (counts[k] is coin k + 1's).
using PileCounts = std::array<std::int32_t, kCoins>;

// The exact counts after toss n of the record's run, 1 ≤ n ≤ record.Done(); those after its
// last toss without drawing anew.
PileCounts CoinCountsAfter(const TossRecord& record, std::int32_t n);

// How many of the coins lie within the interval after n tosses, n ≥ 1.
int CoinsWithin(const PileCounts& counts, std::int32_t n);

// Percentages in tenths of a point, rounded to the nearest tenth, a tie (an exact hundredth
// ending in 5) going up: the texts write them with one decimal.

// 100·c/n, n ≥ 1.
std::int64_t PercentTenths(std::int64_t c, std::int64_t n);

// 50 − 100/√n and 50 + 100/√n, n ≥ 1. The lower one is negative for n ≤ 3.
struct IntervalTenths {
  std::int64_t lower = 0;
  std::int64_t upper = 0;
};
IntervalTenths FluctuationTenths(std::int64_t n);

}  // namespace experiment
