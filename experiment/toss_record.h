#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "experiment/coin_draws.h"

namespace experiment {

// Each coin's count after a toss: coin 1's PILE, and coins 2 to 20's draws of 1 (counts[k] is
// coin k + 1's), the counts that its curve shows as percentages.
using CoinCounts = std::array<std::int32_t, kCoins>;

// What a run keeps to tell each coin's exact count after any toss it made, in little memory
// and little time whatever its length: the generator's state when it started and, every
// Spacing() tosses, the counters and the generator's state then. The counts after toss n are
// replayed from the last checkpoint at or before it, fewer than Spacing() tosses; those after
// the last toss made are kept.
class TossRecord {
 public:
  // At most so many checkpoints after the start: 368 KiB, taken once for all runs.
  static constexpr std::int32_t kCheckpoints = 4096;
  static constexpr std::int32_t kShortestSpacing = 1024;

  TossRecord();

  // A run of at most `tosses` tosses starts from the generator state `seed`.
  void Start(std::uint32_t seed, std::int32_t tosses);

  // Toss n was made (n = 1, 2 … in turn): the counters and the generator's state after it.
  void Tossed(std::int32_t n, const TossCounters& counters, std::uint32_t seed) {
    made_ = n;
    latest_ = counters;
    if ((n & (spacing_ - 1)) == 0 && checkpoints_.size() <= std::size_t{kCheckpoints}) {
      checkpoints_.push_back({counters, seed});
    }
  }

  // The tosses the last run made so far, stopped or not; 0 before any run.
  std::int32_t Made() const { return made_; }

  // Each coin's count after toss n, for 0 ≤ n ≤ Made() (n is brought within); at once after
  // the last toss made.
  CoinCounts CountsAfter(std::int32_t n) const;

  // The tosses between two checkpoints for a run of `tosses`: the smallest power of two from
  // kShortestSpacing that keeps the checkpoints within kCheckpoints.
  static std::int32_t Spacing(std::int32_t tosses);

 private:
  struct Checkpoint {
    TossCounters counters;
    std::uint32_t seed = 0;
  };

  std::vector<Checkpoint> checkpoints_;  // checkpoints_[j]: after toss j · spacing_
  TossCounters latest_;                  // after toss made_
  std::int32_t spacing_ = kShortestSpacing;
  std::int32_t made_ = 0;
};

}  // namespace experiment
