#pragma once

#include <array>
#include <cstdint>

#include "experiment/coin_ranges.h"
#include "experiment/toss_draws.h"
#include "platform/runtime/aside.h"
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
  // longer, as handing blocks to its second copy and waiting for them costs a browser task each,
  // and two messages: about 6 ms on two cores here, within a frame on a machine twice as slow,
  // which is what a press of « Stop » waits for at most.
#if defined(__EMSCRIPTEN__)
  static constexpr std::int32_t kMostBlocks = 2048;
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
  //
  // With a second copy, a pass of whole blocks hands it, once the caller has drawn its own
  // blocks, the last blocks of the passes expected next too, kPassesAhead of them at most: each
  // of the same count of tosses, from where the one before ends, queued behind its blocks of this
  // pass. The copy goes on to them as soon as it is done with these: it draws while the caller
  // records this pass and paints. When the next Draw is the first of them, its copy's blocks are
  // under way already; when it is another (a shorter last pass, a run from elsewhere), the jobs
  // queued ahead are abandoned and a new one started. Destroying the draws with jobs under way
  // leaves them to the copy, which copies them nowhere.
  void Draw(std::uint32_t seed, std::int32_t tosses);

  // Every block's `after` and `ranges` (RangesOver), the blocks of the last Draw coming after
  // toss `done` of a run and its state `before`; `near` is the guess of all of them.
  void FindRanges(const TossState& before, std::int32_t done, const CoinRanges* near);

  // The blocks of the last Draw, in order.
  std::int32_t BlockCount() const { return blockCount_; }
  const Block& operator[](std::int32_t block) const { return blocks_[static_cast<std::size_t>(block)]; }

  // Of a pass's blocks, the share the second copy draws, in 1/kShareUnits: half at first, then
  // one unit less after a pass whose caller waited for the copy's blocks, one more after a pass
  // whose copy waited for them to be handed over, within kLeastShare .. kShareUnits −
  // kLeastShare. The caller records every block and lets the browser paint besides drawing its
  // own, and either core may be busy with other programs: the share follows what each does.
  // With jobs queued ahead, a copy whose blocks end first goes on to the next ones and loses no
  // time: the share grows only when it had nothing left to do. Blocks are queued at the share of
  // the pass they are queued in.
  static constexpr std::int32_t kShareUnits = 64;
  static constexpr std::int32_t kLeastShare = 4;
  std::int32_t AsideShare() const { return asideShare_; }

  // The passes whose blocks the copy has under way ahead of the pass drawn, at most. One is
  // enough while the caller and the copy keep pace pass by pass; the second keeps the copy busy
  // through a pass in which the caller paints, or in which either core is taken by another
  // program, which one pass's blocks would not outlast.
  static constexpr std::int32_t kPassesAhead = 2;

 private:
  // A job the second copy has under way for a pass not drawn yet: the blocks from `first` on of
  // `tosses` tosses from generator state `seed`.
  struct AheadJob {
    std::uint32_t seed = 0;
    std::int32_t tosses = 0;
    std::int32_t first = 0;
  };

  // Has `aside` draw blocks `first` to the last of a pass of `blocks` blocks whose block `first`
  // starts from `firstSeed`, the last of `lastTosses` tosses: a job started, or queued behind
  // those under way when `behind`; false when it takes no job.
  static bool HandOver(platform::Aside& aside, bool behind, std::uint32_t firstSeed, std::int32_t blocks,
                       std::int32_t first, std::int32_t lastTosses);
  // The first of the pass's blocks the copy draws at its share.
  std::int32_t FirstOfAside() const;
  // Whether the first job queued ahead is for the pass of `tosses` tosses from `seed`, and still
  // under way in `aside`: no other caller handed it a job since the last of ours.
  bool AheadFor(const platform::Aside& aside, std::uint32_t seed, std::int32_t tosses) const;
  // In a pass of whole blocks drawn with `aside`, its copy's blocks of the passes expected next,
  // queued behind those under way up to kPassesAhead passes ahead.
  void QueueAhead(platform::Aside& aside);

  platform::Worker worker_;
  // The jobs queued ahead, the earliest first, in `aheadCopy_`, whose JobsTaken() was
  // `lastJob_` after the last of them.
  std::array<AheadJob, kPassesAhead> ahead_{};
  std::int32_t aheadCount_ = 0;
  const platform::Aside* aheadCopy_ = nullptr;
  std::uint32_t lastJob_ = 0;
  std::int32_t blockCount_ = 0;
  std::int32_t tosses_ = 0;
  std::int32_t asideShare_ = kShareUnits / 2;
  std::array<Block, kMostBlocks> blocks_{};
};

}  // namespace experiment
