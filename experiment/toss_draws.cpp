#include "experiment/toss_draws.h"

namespace experiment {

std::uint32_t DrawTosses(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses, bool& coin1One) {
  CoinCounts counts = ones;
  std::uint32_t coin1 = coin1One ? 1u : 0u;
  for (std::int32_t t = 0; t < tosses; ++t) {
    for (int k = 0; k < kCoins; ++k) counts[k] += static_cast<std::int32_t>(kTossJumps.Draw(k, seed));
    coin1 = kTossJumps.Draw(0, seed);
    seed = kTossJumps.After(seed);
  }
  ones = counts;
  coin1One = coin1 != 0;
  return seed;
}

}  // namespace experiment
