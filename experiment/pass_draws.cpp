#include "experiment/pass_draws.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <span>

#include "experiment/block_ranges.h"
#include "platform/runtime/random.h"

namespace experiment {

namespace {

// The generator's state after a whole block, from the state before it.
constexpr platform::RandomJump kBlockJump = platform::RandomJumpOf(kCoins * kRangeBlock);

// The state before the block after the one that starts from `seed`.
constexpr std::uint32_t AfterBlock(std::uint32_t seed) {
  return kBlockJump.multiplier * seed + kBlockJump.increment;
}

// Block `block`'s draws, `tosses` of them, from its seedBefore.
void DrawBlock(PassDraws::Block& block, std::int32_t tosses) {
  block.ones = {};
  block.coin1One = false;
  block.seedAfter = DrawTosses(block.seedBefore, block.ones, tosses, block.coin1One);
}

// What the second copy is asked: `blocks` blocks from generator state `seed`, the last one of
// `lastTosses` tosses.
struct AsideBlocks {
  std::uint32_t seed = 0;
  std::int32_t blocks = 0;
  std::int32_t lastTosses = 0;
};

// The second copy's job: the blocks asked, one after the other in `output`.
void DrawAside(const std::byte* input, std::byte* output) {
  AsideBlocks asked;
  std::memcpy(&asked, input, sizeof asked);
  PassDraws::Block block;
  block.seedBefore = asked.seed;
  for (std::int32_t b = 0; b < asked.blocks; ++b) {
    DrawBlock(block, b + 1 < asked.blocks ? kRangeBlock : asked.lastTosses);
    std::memcpy(output + static_cast<std::size_t>(b) * sizeof block, &block, sizeof block);
    block.seedBefore = AfterBlock(block.seedBefore);
  }
}

}  // namespace

bool PassDraws::Useful() {
  return platform::Worker::Useful() || platform::TheAside() != nullptr;
}

bool PassDraws::HandOver(platform::Aside& aside, bool behind, std::uint32_t firstSeed, std::int32_t blocks,
                         std::int32_t first, std::int32_t lastTosses) {
  const AsideBlocks asked{firstSeed, blocks - first, lastTosses};
  const auto input = std::as_bytes(std::span(&asked, 1));
  const auto outputBytes = static_cast<std::int32_t>((blocks - first) * sizeof(Block));
  return behind ? aside.Queue(DrawAside, input, outputBytes) : aside.Start(DrawAside, input, outputBytes);
}

std::int32_t PassDraws::FirstOfAside() const {
  return blockCount_ - blockCount_ * asideShare_ / kShareUnits;
}

bool PassDraws::AheadFor(const platform::Aside& aside, std::uint32_t seed, std::int32_t tosses) const {
  return aheadCount_ > 0 && aheadCopy_ == &aside && aside.JobsTaken() == lastJob_ && ahead_[0].seed == seed &&
         ahead_[0].tosses == tosses;
}

void PassDraws::QueueAhead(platform::Aside& aside) {
  // A pass that ends within a block is followed by tosses on one core up to the block's end.
  if (tosses_ != blockCount_ * kRangeBlock) return;
  auto afterPass = [this](std::uint32_t seed) {
    for (std::int32_t b = 0; b < blockCount_; ++b) seed = AfterBlock(seed);
    return seed;
  };
  std::uint32_t next = AfterBlock(blocks_[static_cast<std::size_t>(blockCount_ - 1)].seedBefore);
  for (std::int32_t a = 0; a < aheadCount_; ++a) next = afterPass(next);
  for (; aheadCount_ < kPassesAhead; next = afterPass(next)) {
    const std::int32_t first = FirstOfAside();
    if (first == blockCount_) return;
    std::uint32_t firstSeed = next;
    for (std::int32_t b = 0; b < first; ++b) firstSeed = AfterBlock(firstSeed);
    if (!HandOver(aside, true, firstSeed, blockCount_, first, kRangeBlock)) return;
    ahead_[static_cast<std::size_t>(aheadCount_++)] = {next, tosses_, first};
    lastJob_ = aside.JobsTaken();
  }
}

void PassDraws::Draw(std::uint32_t seed, std::int32_t tosses) {
  assert(tosses >= 1 && tosses <= kMostTosses);
  const std::uint32_t firstSeed = seed;
  blockCount_ = (tosses + kRangeBlock - 1) / kRangeBlock;
  tosses_ = tosses;
  const std::int32_t lastTosses = tosses - (blockCount_ - 1) * kRangeBlock;
  for (std::int32_t b = 0; b < blockCount_; ++b) {
    blocks_[static_cast<std::size_t>(b)].seedBefore = seed;
    seed = AfterBlock(seed);
  }
  auto draw = [this, lastTosses](std::int32_t b) {
    DrawBlock(blocks_[static_cast<std::size_t>(b)], b + 1 < blockCount_ ? kRangeBlock : lastTosses);
  };
  // The second copy's blocks are the last ones: under way since the pass before when this is the
  // pass expected then, else handed over before the caller draws its own.
  platform::Aside* const aside = platform::TheAside();
  std::int32_t own = blockCount_;
  if (aside != nullptr && AheadFor(*aside, firstSeed, tosses)) {
    own = ahead_[0].first;
    std::shift_left(ahead_.begin(), ahead_.end(), 1);
    --aheadCount_;
  } else if (aside != nullptr) {
    aheadCount_ = 0;
    own = FirstOfAside();
    if (own < blockCount_ &&
        !HandOver(*aside, false, blocks_[static_cast<std::size_t>(own)].seedBefore, blockCount_, own, lastTosses)) {
      own = blockCount_;
    }
    aheadCopy_ = aside;
    lastJob_ = aside->JobsTaken();
  }
  worker_.ForEach(own, draw);
  if (own == blockCount_) return;
  // The copy's blocks of the passes expected next go behind these, so that it goes on to them
  // without waiting for the caller to take these.
  QueueAhead(*aside);
  const auto theirs =
      std::span(blocks_).subspan(static_cast<std::size_t>(own), static_cast<std::size_t>(blockCount_ - own));
  if (!aside->Finish(std::as_writable_bytes(theirs))) {
    aheadCount_ = 0;
    for (std::int32_t b = own; b < blockCount_; ++b) draw(b);
    return;
  }
  switch (aside->WhoWaited()) {
    case platform::AsideWait::kCaller:
      asideShare_ = std::max(asideShare_ - 1, kLeastShare);
      break;
    case platform::AsideWait::kCopy:
      asideShare_ = std::min(asideShare_ + 1, kShareUnits - kLeastShare);
      break;
    case platform::AsideWait::kNeither:
      break;
  }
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
