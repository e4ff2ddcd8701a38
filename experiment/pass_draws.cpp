#include "experiment/pass_draws.h"

#include <cassert>

#include "platform/runtime/random.h"

namespace experiment {

namespace {

// The generator's state after a whole block, from the state before it.
constexpr platform::RandomJump kBlockJump = platform::RandomJumpOf(kCoins * kRangeBlock);

}  // namespace

void PassDraws::Draw(std::uint32_t seed, std::int32_t tosses) {
  assert(tosses >= 1 && tosses <= kMostTosses);
  blockCount_ = (tosses + kRangeBlock - 1) / kRangeBlock;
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

}  // namespace experiment
