#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "experiment/block_percents.h"
#include "experiment/coin_ranges.h"
#include "experiment/pass_draws.h"
#include "experiment/toss_draws.h"
#include "platform/runtime/memory.h"

namespace experiment {

// What a coin's series shows over some tosses, in whole percentages: its lowest and highest,
// and its percentages after the first and the last of them.
struct PercentSpan {
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
  std::int32_t first = 0;
  std::int32_t last = 0;
};
using PercentSpans = std::array<PercentSpan, kCoins>;

// What a run keeps of its tosses, in memory that does not grow per toss: every
// kCheckpointSpacing tosses the generator's state and every coin's count, and the counts
// after the latest toss. A count after any earlier toss is found again by drawing anew from
// the checkpoint before it: the generator gives the same draws. Besides, gathered as the
// tosses are made, every coin's lowest and highest whole percentage over each block of
// kRangeBlock tosses and over groups of blocks, from which a view of many tosses to a column
// reads its columns without drawing the run again. Its storage comes from the memory it is
// given, which must outlive it.
//
// Where the machine has two cores, many tosses asked at once are drawn on both (PassDraws), a
// worker's thread drawing some of their blocks, and then recorded block after block as on one
// core: the record is the same, bit for bit.
class TossRecord {
 public:
  static constexpr std::int32_t kCheckpointSpacing = 4096;
  static_assert(kCheckpointSpacing % kRangeBlock == 0, "a checkpoint starts a block");

  // The cores a record draws its tosses on.
  enum class Cores { kOne, kTwo };

  explicit TossRecord(platform::MemorySource& memory = platform::PlatformMemory());
  TossRecord(const TossRecord&) = delete;
  TossRecord& operator=(const TossRecord&) = delete;

  // Storage for the checkpoints and ranges of a run of up to `tosses` tosses, taken before the
  // run starts and never touched in advance; the tosses made so far are kept. Throws
  // EOutOfMemory when the record's memory cannot give it, by its estimate or by its heap,
  // leaving the record as it was.
  void Reserve(std::int32_t tosses);

  // The bytes Reserve(tosses) takes.
  static std::uint64_t StorageFor(std::int32_t tosses);

  // Becomes a copy of `other`'s tosses: its checkpoints, ranges and latest counts, for a reader
  // that must not see a later run (a file written while the events go on). Throws
  // EOutOfMemory, as Reserve, leaving the record as it was.
  void CopyFrom(const TossRecord& other);

  // Forgets the tosses: the next toss is toss 1, from where the generator then stands.
  void Restart();

  // Tosses Done() + 1 to `last`, twenty draws each, from the program's generator, which is
  // left where the last draw leaves it. The caller keeps `last` within what Reserve allowed.
  // On two cores, whole blocks of kLeastSharedTosses or more are drawn on both.
  void TossUpTo(std::int32_t last);

  // Two cores by default where the machine has them and the build threads (platform::Worker).
  // Two cores on a machine of one still give the same record, the two threads taking turns.
  // The worker's thread is started at the first tosses drawn on two cores; when it cannot be,
  // the record goes on with one core.
  Cores TossingCores() const { return cores_; }
  void SetTossingCores(Cores cores);
  // Fewer tosses than this are drawn on one core: the worker's waking up would cost more.
  static constexpr std::int32_t kLeastSharedTosses = 16 * kRangeBlock;

  // Whether two records hold the same tosses: the same checkpoints, ranges and latest counts
  // and draw, whatever the cores they were drawn on.
  friend bool operator==(const TossRecord& a, const TossRecord& b);

  std::int32_t Done() const { return done_; }
  // The counts after the latest toss, and coin 1's latest draw.
  const CoinCounts& Latest() const { return latest_.ones; }
  bool Coin1LatestIsOne() const { return coin1LatestOne_; }

  // Coin `coin`'s draws of 1 after toss n, 1 ≤ n ≤ Done().
  std::int32_t OnesAfter(int coin, std::int32_t n) const;

  // Every coin's span over tosses first .. last, 1 ≤ first ≤ last ≤ Done(), coin 1's counting
  // its PILE: from the ranges, whole blocks at a time, and from the tosses of the blocks at
  // either end drawn anew where a coin's percentage changes within them.
  PercentSpans SpansOf(std::int32_t first, std::int32_t last) const;

 private:
  using Checkpoint = TossState;
  struct FreeDeleter {
    void operator()(void* p) const noexcept { std::free(p); }
  };

  // The next `tosses` tosses, all of them in whole blocks but the last, drawn on two cores, their
  // blocks' ranges found on two cores, and recorded: the ranges added to the pyramid together,
  // then each block done in turn.
  void TossOnTwoCores(std::int32_t tosses);
  // The draws on two cores, the worker started at the first call; nullptr on one core.
  PassDraws* SharedDraws();
  // The `span` tosses after Done(), within one block, drawn from `before` up to latest_,
  // recorded: their ranges (RangesOver), and the checkpoint they reach.
  void Record(const TossState& before, std::int32_t span);
  // The ranges of the block before the next toss, the guess of the next ranges; nullptr before
  // the first toss.
  const CoinRanges* NearRanges() const;
  // The ranges of the `span` tosses after Done(), up to latest_, within one block, added to the
  // pyramid; those tosses are done, and the checkpoint they reach is kept.
  void Keep(const CoinRanges& ranges, std::int32_t span);
  // The `span` tosses after Done(), up to latest_, within one block, whose ranges the pyramid
  // has: done, and the checkpoint they reach kept.
  void Advance(std::int32_t span);

  // Block `block`'s part first .. last merged into `over`.
  void MergePart(std::int64_t block, std::int32_t first, std::int32_t last, CoinRanges& over) const;
  // Coin percentages after toss n, in `span.first` or `span.last`.
  void ReadEntries(std::int32_t n, std::int32_t PercentSpan::*entry, PercentSpans& spans) const;
  // The block's tosses done, drawn anew into `drawn_` unless they are there already.
  void DrawBlock(std::int64_t block) const;

  platform::MemorySource& memory_;
  std::unique_ptr<void, FreeDeleter> storage_;
  Checkpoint* checkpoints_ = nullptr;
  RangePyramid ranges_;
  std::int64_t capacity_ = 0;  // checkpoint spans the storage holds: a checkpoint and its blocks each
  Checkpoint latest_;
  bool coin1LatestOne_ = false;
  std::int32_t done_ = 0;
  Cores cores_;
  std::unique_ptr<PassDraws> sharedDraws_;

  // The counts of tosses first .. first + kWindow - 1 (those done), drawn anew from the
  // checkpoint before them: a pass reads a few hundred neighbouring tosses of every coin.
  static constexpr std::int32_t kWindow = 256;
  void FillWindow(std::int32_t first) const;

  mutable std::array<CoinCounts, kWindow> window_{};
  mutable std::int32_t windowFirst_ = 0;
  mutable std::int32_t windowCount_ = 0;

  mutable BlockPercents drawn_;
};

}  // namespace experiment
