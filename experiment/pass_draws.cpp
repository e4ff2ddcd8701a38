#include "experiment/pass_draws.h"

#include <algorithm>
#include <cassert>
#include <span>

#include "experiment/block_ranges.h"
#include "platform/runtime/random.h"

namespace experiment {

namespace {

// The generator's state after a whole block, from the state before it.
constexpr platform::RandomJump kBlockJump = platform::RandomJumpOf(kCoins * kRangeBlock);

}  // namespace

void PassDraws::Draw(std::uint32_t seed, std::int32_t tosses) {
  assert(tosses >= 1 && tosses <= kMostTosses);
  blockCount_ = (tosses + kRangeBlock - 1) / kRangeBlock;
  tosses_ = tosses;
  const std::int32_t lastTosses = tosses - (blockCount_ - 1) * kRangeBlock;
  for (std::int32_t b = 0; b < blockCount_; ++b) {
    blocks_[static_cast<std::size_t>(b)].seedBefore = seed;
    seed = kBlockJump.multiplier * seed + kBlockJump.increment;
  }
  auto draw = [this, lastTosses](std::int32_t b) {
    Block& block = blocks_[static_cast<std::size_t>(b)];
    block.ones = {};
    block.coin1One = false;
    block.seedAfter =
        DrawTosses(block.seedBefore, block.ones, b + 1 < blockCount_ ? kRangeBlock : lastTosses, block.coin1One);
  };
  worker_.ForEach(blockCount_, draw);
}

void PassDraws::FindRanges(const TossState& before, std::int32_t done, const CoinRanges* near) {
  TossState after = before;
  for (Block& block : std::span(blocks_.data(), static_cast<std::size_t>(blockCount_))) {
    after.seed = block.seedAfter;
    for (int k = 0; k < kCoins; ++k) after.ones[k] += block.ones[k];
    block.after = after;
  }
  auto find = [this, &before, done, near](std::int32_t b) {
    Block& block = blocks_[static_cast<std::size_t>(b)];
    const std::int32_t first = done + b * kRangeBlock + 1;
    const std::int32_t last = std::min(first + kRangeBlock - 1, done + tosses_);
    block.ranges = RangesOver(b == 0 ? before : blocks_[static_cast<std::size_t>(b - 1)].after, first, last,
                              block.after.ones, near);
  };
  worker_.ForEach(blockCount_, find);
}

}  // namespace experiment
