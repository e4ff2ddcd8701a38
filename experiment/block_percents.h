#pragma once

#include <array>
#include <cstdint>

#include "experiment/coin_ranges.h"
#include "experiment/toss_draws.h"

namespace experiment {

// Every toss's whole percentage of the coins that do not keep one percentage over some tosses
// of one block, drawn anew from the state before them, and the state they leave, from which
// the tosses after them are drawn on: a view that reads its columns from left to right draws
// each block once.
class BlockPercents {
 public:
  // Whether it holds tosses first .. last.
  bool Holds(std::int32_t first, std::int32_t last) const { return first == first_ && last == last_; }

  // The last toss it holds (0 when none), and the state that toss left.
  std::int32_t Last() const { return last_; }
  const TossState& After() const { return after_; }

  // Tosses first .. last of one block drawn from `before`, the state after toss first − 1; the
  // percentages kept are those of the coins that `block`, the ranges of those tosses, shows
  // not to be steady.
  void Draw(std::int32_t first, std::int32_t last, const TossState& before, const CoinRanges& block);

  // Coin `coin`'s percentage after toss n, a coin not steady over the tosses held.
  std::int32_t Percent(int coin, std::int32_t n) const { return percents_[coin][n - first_]; }
  // Its lowest and highest percentages over tosses from .. to, which it holds.
  void MergeRange(int coin, std::int32_t from, std::int32_t to, CoinRanges& into) const;

  void Forget() { first_ = last_ = 0; }

 private:
  std::array<std::array<std::uint8_t, kRangeBlock>, kCoins> percents_{};
  std::int32_t first_ = 0;
  std::int32_t last_ = 0;
  TossState after_;
};

}  // namespace experiment
