#pragma once

#include <cstdint>

#include "experiment/coin_ranges.h"
#include "experiment/toss_draws.h"

namespace experiment {

// Every coin's lowest and highest whole percentage over tosses first .. last, some or all of
// one block's, drawn from `before`, the state after toss first − 1, and leaving the counts
// `after`. `near`, when given, holds percentages near them (the ranges of the block before),
// which spare most of the divisions. Depends on nothing else: blocks may be worked out side by
// side.
CoinRanges RangesOver(const TossState& before, std::int32_t first, std::int32_t last, const CoinCounts& after,
                      const CoinRanges* near);

}  // namespace experiment
