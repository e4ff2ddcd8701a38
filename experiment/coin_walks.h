#pragma once

#include <cstdint>
#include <span>

#include "experiment/coin_ranges.h"
#include "experiment/toss_draws.h"

namespace experiment {

// A coin's count over some tosses measured against two lines. With x(j) what coin `coin`
// counts (CountOf: coin 1 its draws of 0) in the first j of the tosses, its walks are
// 200·x(j) − lowSlope·j and 200·x(j) − highSlope·j, j = 1 .. the tosses; `lowest` is the
// lowest of the first, `highest` the highest of the second. With the slopes 2p − 1 and
// 2p + 1 they tell whether the coin's percentage stays p all along: its count then stays
// between the lines where the percentage rounds (see RangesOver).
struct CoinWalk {
  int coin = 0;
  std::int32_t lowSlope = 0;
  std::int32_t highSlope = 0;
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
};

// Every walk of `walks` over the `tosses` tosses from generator state `seed`,
// 1 ≤ tosses ≤ kRangeBlock: its `lowest` and `highest` set, the rest of it read.
using WalkCoinsFunction = void(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks);

// The same with the widest kernel of this processor (TossKernels).
void WalkCoins(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks);

}  // namespace experiment
