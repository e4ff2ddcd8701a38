#include "experiment/toss_record.h"

#include <algorithm>

namespace experiment {

TossRecord::TossRecord() {
  checkpoints_.reserve(kCheckpoints + 1);
  Start(0, 0);
}

void TossRecord::Start(std::uint32_t seed, std::int32_t tosses) {
  spacing_ = Spacing(tosses);
  made_ = 0;
  latest_ = {};
  checkpoints_.clear();
  checkpoints_.push_back({TossCounters{}, seed});
}

CoinCounts TossRecord::CountsAfter(std::int32_t n) const {
  n = std::clamp(n, 0, made_);
  TossCounters counters = latest_;
  if (n < made_) {
    const std::int32_t j = n / spacing_;
    counters = checkpoints_[static_cast<std::size_t>(j)].counters;
    std::uint32_t seed = checkpoints_[static_cast<std::size_t>(j)].seed;
    for (std::int32_t toss = j * spacing_ + 1; toss <= n; ++toss) DrawToss(seed, counters);
  }

  CoinCounts counts = counters.ones;
  counts[0] = counters.piles;
  return counts;
}

std::int32_t TossRecord::Spacing(std::int32_t tosses) {
  std::int32_t spacing = kShortestSpacing;
  while (tosses / spacing >= kCheckpoints) spacing *= 2;
  return spacing;
}

}  // namespace experiment
