#pragma once

#include <array>
#include <cstdint>

#include "experiment/coin_ranges.h"
#include "experiment/toss_draws.h"
#include "platform/runtime/worker.h"

namespace experiment {

// The draws of a run of blocks of kRangeBlock tosses, made side by side on two cores, the
// caller's and a worker's: a second thread, or where the build has none, the second copy of
// the program (platform::Aside, the page's web worker), which draws the pass's last blocks.
// Each block starts from the generator state before the first block jumped ahead by the draws
// of the blocks before it, and counts its draws of 1 from zero: no block waits for another,
// and the counts after a block are the counts before the first plus the blocks' up to it.
// Then the blocks' ranges, side by side too, once those counts are known.
class PassDraws {
 public:
  // The blocks drawn together at most: a millisecond or two of tossing. The page's passes are
  // longer, as handing blocks to its second copy and waiting for them costs a browser task each.
#if defined(__EMSCRIPTEN__)
  static constexpr std::int32_t kMostBlocks = 1024;
#else
  static constexpr std::int32_t kMostBlocks = 256;
#endif
  static constexpr std::int32_t kMostTosses = kMostBlocks * kRangeBlock;

  // What a block drew: every coin's draws of 1, coin 1's last draw, and the generator's state
  // after it; once its ranges are found, the state after it with the run's counts, and its
  // ranges. One cache line each or more, as the two cores write neighbouring blocks.
  struct alignas(64) Block {
    std::uint32_t seedBefore = 0;
    std::uint32_t seedAfter = 0;
    CoinCounts ones{};
    bool coin1One = false;
    TossState after;
    CoinRanges ranges{};
  };

  // Whether the machine has a second core to draw on: a worker's thread, or a second copy.
  static bool Useful();

  // Starts the worker: throws std::system_error when it cannot be started.
  PassDraws() = default;

  // `tosses` tosses from generator state `seed`, 1 ≤ tosses ≤ kMostTosses: blocks of
  // kRangeBlock tosses, the last one holding the rest. Where the second copy fails, the caller
  // draws its blocks.
  void Draw(std::uint32_t seed, std::int32_t tosses);

  // Every block's `after` and `ranges` (RangesOver), the blocks of the last Draw coming after
  // toss `done` of a run and its state `before`; `near` is the guess of all of them.
  void FindRanges(const TossState& before, std::int32_t done, const CoinRanges* near);

  // The blocks of the last Draw, in order.
  std::int32_t BlockCount() const { return blockCount_; }
  const Block& operator[](std::int32_t block) const { return blocks_[static_cast<std::size_t>(block)]; }

  // Of a pass's blocks, the share the second copy draws, in 1/kShareUnits: half at first, then
  // one unit more after a pass whose copy had ended when the caller was done with its own blocks,
  // one less after a pass whose copy had not, within kLeastShare .. kShareUnits −
  // kLeastShare. The caller records every block and lets the browser paint besides drawing its
  // own, and either core may be busy with other programs: the share follows what each does.
  static constexpr std::int32_t kShareUnits = 64;
  static constexpr std::int32_t kLeastShare = 4;
  std::int32_t AsideShare() const { return asideShare_; }

 private:
  // Has the second copy draw blocks `first` to the last; false when it takes no job.
  bool StartAside(std::int32_t first, std::int32_t lastTosses);

  platform::Worker worker_;
  std::int32_t blockCount_ = 0;
  std::int32_t tosses_ = 0;
  std::int32_t asideShare_ = kShareUnits / 2;
  std::array<Block, kMostBlocks> blocks_{};
};

}  // namespace experiment
