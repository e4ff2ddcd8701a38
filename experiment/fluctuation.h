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

// Percentages written with d ≥ 1 decimals, as integers in units of 10^-d of a percent: each
// rounded to the nearest unit, a tie (a value exactly halfway) going up, the one rounding for
// the bounds and the coins, so that a coin at or beyond a bound never reads short of it.

// The most decimals the texts take; ReadInterval needs at most 13 below 2^31 tosses.
inline constexpr int kMaxDecimals = 16;

// 100·c/n, 0 ≤ c ≤ n, 1 ≤ n < 2^31, 1 ≤ decimals ≤ kMaxDecimals.
std::int64_t PercentIn(std::int64_t c, std::int64_t n, int decimals);

// 50 − 100/√n and 50 + 100/√n, same ranges. The lower one is negative for n ≤ 3.
struct IntervalBounds {
  std::int64_t lower = 0;
  std::int64_t upper = 0;
};
IntervalBounds FluctuationBounds(std::int64_t n, int decimals);

// The interval as the texts write it after n tosses, 1 ≤ n < 2^31: the fewest decimals (one at
// least) at which its two bounds differ and every count outside reads outside (a count inside
// always reads inside, the rounding being the same), and the bounds with those decimals, within
// [0 % ; 100 %]. A coin's percentage is written with as many decimals.
struct IntervalReading {
  int decimals = 1;
  IntervalBounds bounds;
};
IntervalReading ReadInterval(std::int64_t n);

}  // namespace experiment
