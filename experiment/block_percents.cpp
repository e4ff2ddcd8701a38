/*
 * Replays one block's tosses from a saved state, keeping the percentages of the moving coins only.
 * It records the state those tosses leave, so that the next block starts from it. MergeRange reads
 * the lowest and highest of a stored stretch.
 */
#include "experiment/block_percents.h"

#include <algorithm>
#include <cassert>

#include "experiment/whole_percent.h"

namespace experiment {

void BlockPercents::Draw(std::int32_t first, std::int32_t last, const TossState& before, const CoinRanges& block) {
  assert(first <= last && last - first < kRangeBlock);
  std::array<int, kCoins> kept{};
  std::array<PercentFollower, kCoins> followers{};
  int keptCount = 0;
  for (int k = 0; k < kCoins; ++k) {
    // A steady coin gets no row filled, so Percent and MergeRange must not be asked for it.
    if (block.Steady(k)) continue;
    followers[keptCount] = PercentFollower::Near(block.lowest[k]);
    kept[keptCount++] = k;
  }
  std::uint32_t seed = before.seed;
  CoinCounts ones = before.ones;
  for (std::int32_t n = first; n <= last; ++n) {
    // Every coin is drawn, kept or not, so that after_ holds the full counts.
    for (int k = 0; k < kCoins; ++k) ones[k] += static_cast<std::int32_t>(kTossJumps.Draw(k, seed));
    seed = kTossJumps.After(seed);
    for (int i = 0; i < keptCount; ++i) {
      const int k = kept[i];
      percents_[k][n - first] = static_cast<std::uint8_t>(followers[i].Follow(CountOf(k, ones[k], n), n));
    }
  }
  first_ = first;
  last_ = last;
  after_ = {seed, ones};
}

void BlockPercents::MergeRange(int coin, std::int32_t from, std::int32_t to, CoinRanges& into) const {
  assert(from >= first_ && to <= last_ && from <= to);
  const auto* const begin = percents_[coin].data() + (from - first_);
  const auto [low, high] = std::minmax_element(begin, begin + (to - from + 1));
  into.Merge(coin, *low, *high);
}

}  // namespace experiment
