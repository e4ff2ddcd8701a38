#include "experiment/toss_record.h"

#include <algorithm>
#include <cassert>

#include "platform/runtime/errors.h"
#include "platform/runtime/memory.h"
#include "platform/runtime/random.h"

namespace experiment {

namespace {

// The generator's state after each of a toss's twenty draws, as one jump each from the state
// before the toss: the twenty draws of a toss do not wait for one another.
struct TossJumps {
  std::array<std::uint32_t, kCoins> multiplier{};
  std::array<std::uint32_t, kCoins> increment{};
};

constexpr TossJumps MakeTossJumps() {
  TossJumps jumps;
  for (int k = 0; k < kCoins; ++k) {
    const platform::RandomJump jump = platform::RandomJumpOf(k + 1);
    jumps.multiplier[k] = jump.multiplier;
    jumps.increment[k] = jump.increment;
  }
  return jumps;
}

constexpr TossJumps kTossJumps = MakeTossJumps();

// `tosses` tosses from generator state `seed`: each coin's draw of 1 (the top bit of the
// state its draw leaves) counted in `ones`. Returns the state after the last draw; `coin1One`
// gets coin 1's last draw.
std::uint32_t DrawTosses(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses, bool& coin1One) {
  CoinCounts counts = ones;
  std::uint32_t coin1 = coin1One ? 1u : 0u;
  for (std::int32_t t = 0; t < tosses; ++t) {
    for (int k = 0; k < kCoins; ++k) {
      counts[k] +=
          static_cast<std::int32_t>((kTossJumps.multiplier[k] * seed + kTossJumps.increment[k]) >> 31);
    }
    coin1 = (kTossJumps.multiplier[0] * seed + kTossJumps.increment[0]) >> 31;
    seed = kTossJumps.multiplier[kCoins - 1] * seed + kTossJumps.increment[kCoins - 1];
  }
  ones = counts;
  coin1One = coin1 != 0;
  return seed;
}

std::int64_t CheckpointsFor(std::int32_t tosses) {
  return std::int64_t{std::max(tosses, 0)} / TossRecord::kCheckpointSpacing + 1;
}

}  // namespace

void TossRecord::Reserve(std::int32_t tosses) {
  const std::int64_t needed = CheckpointsFor(tosses);
  if (needed <= capacity_) return;
  const std::uint64_t bytes = static_cast<std::uint64_t>(needed) * sizeof(Checkpoint);
  platform::CheckCanAllocate(memory_, bytes);
  void* const grown = memory_.Grow(checkpoints_.get(), bytes);
  if (grown == nullptr) throw platform::EOutOfMemory();
  (void)checkpoints_.release();  // realloc has already freed or reused the old block
  checkpoints_.reset(static_cast<Checkpoint*>(grown));
  capacity_ = needed;
}

void TossRecord::CopyFrom(const TossRecord& other) {
  Reserve(other.done_);
  const std::int64_t used = other.done_ > 0 ? CheckpointsFor(other.done_) : 0;
  std::copy(other.checkpoints_.get(), other.checkpoints_.get() + used, checkpoints_.get());
  latest_ = other.latest_;
  coin1LatestOne_ = other.coin1LatestOne_;
  done_ = other.done_;
  windowCount_ = 0;
}

void TossRecord::Restart() {
  done_ = 0;
  latest_ = {};
  coin1LatestOne_ = false;
  windowCount_ = 0;
}

void TossRecord::TossUpTo(std::int32_t last) {
  if (last <= done_) return;
  assert(CheckpointsFor(last) <= capacity_);
  if (done_ == 0) {
    latest_ = {platform::RandSeed, {}};
    checkpoints_[0] = latest_;
  }
  // Counted one checkpoint span at a time, each span's end kept.
  while (done_ < last) {
    const std::int32_t span = std::min(last - done_, kCheckpointSpacing - done_ % kCheckpointSpacing);
    latest_.seed = DrawTosses(latest_.seed, latest_.ones, span, coin1LatestOne_);
    done_ += span;
    if (done_ % kCheckpointSpacing == 0) checkpoints_[done_ / kCheckpointSpacing] = latest_;
  }
  platform::RandSeed = latest_.seed;
}

std::int32_t TossRecord::OnesAfter(int coin, std::int32_t n) const {
  assert(n >= 1 && n <= done_);
  if (n < windowFirst_ || n >= windowFirst_ + windowCount_) FillWindow(n);
  return window_[static_cast<std::size_t>(n - windowFirst_)][static_cast<std::size_t>(coin)];
}

void TossRecord::FillWindow(std::int32_t first) const {
  const Checkpoint& from = checkpoints_[(first - 1) / kCheckpointSpacing];
  CoinCounts ones = from.ones;
  bool coin1 = false;
  std::uint32_t seed = DrawTosses(from.seed, ones, (first - 1) % kCheckpointSpacing, coin1);
  windowFirst_ = first;
  windowCount_ = std::min(kWindow, done_ - first + 1);
  for (std::int32_t i = 0; i < windowCount_; ++i) {
    seed = DrawTosses(seed, ones, 1, coin1);
    window_[static_cast<std::size_t>(i)] = ones;
  }
}

}  // namespace experiment
