#include "experiment/toss_record.h"

#include <algorithm>
#include <cassert>
#include <new>
#include <system_error>

#include "experiment/block_ranges.h"
#include "platform/runtime/errors.h"
#include "platform/runtime/memory.h"
#include "platform/runtime/random.h"

namespace experiment {

namespace {

// Range blocks per checkpoint interval: the storage gives each checkpoint this many blocks of
// ranges.
constexpr std::int64_t kBlocksPerCheckpoint = TossRecord::kCheckpointSpacing / kRangeBlock;

std::int64_t CheckpointsFor(std::int32_t tosses) {
  // Checkpoint 0 holds the state before toss 1, plus one per whole spacing: tosses equal to
  // kCheckpointSpacing need 2 checkpoints. Negative counts are taken as 0.
  return std::int64_t{std::max(tosses, 0)} / TossRecord::kCheckpointSpacing + 1;
}

// The blocks that hold tosses 1 .. done.
std::int64_t BlocksUpTo(std::int32_t done) {
  // Rounded up: done 0 needs no block, and done kRangeBlock + 1 needs 2.
  return (std::int64_t{done} + kRangeBlock - 1) / kRangeBlock;
}

std::uint64_t StorageOf(std::int64_t checkpoints) {
  return static_cast<std::uint64_t>(checkpoints) * sizeof(TossState) +
         static_cast<std::uint64_t>(RangePyramid::NodesFor(checkpoints * kBlocksPerCheckpoint)) * sizeof(CoinRanges);
}

}  // namespace

// Two cores only when PassDraws::Useful(); SharedDraws may still fall back to one.
TossRecord::TossRecord(platform::MemorySource& memory)
    : memory_(memory), cores_(PassDraws::Useful() ? Cores::kTwo : Cores::kOne) {}

std::uint64_t TossRecord::StorageFor(std::int32_t tosses) {
  return StorageOf(CheckpointsFor(tosses));
}

void TossRecord::Reserve(std::int32_t tosses) {
  // Capacity is counted in checkpoints and only grows: a smaller request returns at once.
  const std::int64_t needed = CheckpointsFor(tosses);
  if (needed <= capacity_) return;
  const std::uint64_t bytes = StorageOf(needed);
  platform::CheckCanAllocate(memory_, bytes);
  void* const grown = memory_.Grow(nullptr, bytes);
  // Until the final assignments no member has changed, so a throw here leaves the record as it
  // was; `storage` frees the new block if a later step throws.
  if (grown == nullptr) throw platform::EOutOfMemory();
  // The checkpoints first, then the ranges; what the tosses made so far left is moved over.
  std::unique_ptr<void, FreeDeleter> storage(grown);
  auto* const checkpoints = static_cast<Checkpoint*>(grown);
  // The ranges start right after the `needed` checkpoints, in the same allocation.
  RangePyramid ranges(reinterpret_cast<CoinRanges*>(checkpoints + needed), needed * kBlocksPerCheckpoint);
  if (done_ > 0) {
    std::copy(checkpoints_, checkpoints_ + CheckpointsFor(done_), checkpoints);
    ranges.CopyFrom(ranges_, BlocksUpTo(done_));
  }
  storage_ = std::move(storage);
  checkpoints_ = checkpoints;
  ranges_ = ranges;
  capacity_ = needed;
}

void TossRecord::CopyFrom(const TossRecord& other) {
  // Reserve keeps whatever capacity this record already has and grows it only when other's tosses
  // need more.
  Reserve(other.done_);
  if (other.done_ > 0) {
    std::copy(other.checkpoints_, other.checkpoints_ + CheckpointsFor(other.done_), checkpoints_);
    ranges_.CopyFrom(other.ranges_, BlocksUpTo(other.done_));
  }
  latest_ = other.latest_;
  coin1LatestOne_ = other.coin1LatestOne_;
  done_ = other.done_;
  // Both caches describe this record's old tosses, so they are dropped.
  windowCount_ = 0;
  drawn_.Forget();
}

void TossRecord::Restart() {
  // Storage and capacity are kept. The next TossUpTo starts again from platform::RandSeed.
  done_ = 0;
  latest_ = {};
  coin1LatestOne_ = false;
  windowCount_ = 0;
  drawn_.Forget();
}

void TossRecord::TossUpTo(std::int32_t last) {
  if (last <= done_) return;
  // Reserve(last) must have been called before.
  assert(CheckpointsFor(last) <= capacity_);
  if (done_ == 0) {
    latest_ = {platform::RandSeed, {}};
    checkpoints_[0] = latest_;
  }
  // Drawn one block at most at a time, or many blocks from a block's start on two cores.
  while (done_ < last) {
    const std::int32_t ahead = last - done_;
    // The two-core path runs only from a block's start, for at least kLeastSharedTosses tosses,
    // and only when a PassDraws exists.
    if (done_ % kRangeBlock == 0 && ahead >= kLeastSharedTosses && SharedDraws() != nullptr) {
      TossOnTwoCores(std::min(ahead, PassDraws::kMostTosses));
      continue;
    }
    // Never past the current block's end: with done_ % kRangeBlock = r, at most kRangeBlock − r
    // tosses, so each Record covers part of one block.
    const std::int32_t span = std::min(ahead, kRangeBlock - done_ % kRangeBlock);
    // Kept so that RangesOver can walk the span again from its start.
    const TossState before = latest_;
    latest_.seed = DrawTosses(latest_.seed, latest_.ones, span, coin1LatestOne_);
    Record(before, span);
  }
  // The global seed moves on to the state after the last toss, so a later run continues the
  // generator's sequence.
  platform::RandSeed = latest_.seed;
}

void TossRecord::TossOnTwoCores(std::int32_t tosses) {
  PassDraws& draws = *sharedDraws_;
  draws.Draw(latest_.seed, tosses);
  // Ranges are found from latest_ and NearRanges before the loop below moves either of them.
  draws.FindRanges(latest_, done_, NearRanges());
  ranges_.AddBlocks(done_ / kRangeBlock, draws.BlockCount(),
                    [&draws](std::int64_t b) -> const CoinRanges& { return draws[static_cast<std::int32_t>(b)].ranges; });
  for (std::int32_t b = 0; b < draws.BlockCount(); ++b) {
    const PassDraws::Block& block = draws[b];
    latest_ = block.after;
    coin1LatestOne_ = block.coin1One;
    // Advanced one block at a time, so that a checkpoint falling on a block's end gets that
    // block's `after` state; the last block may be partial.
    Advance(std::min(kRangeBlock, tosses - b * kRangeBlock));
  }
}

PassDraws* TossRecord::SharedDraws() {
  if (cores_ == Cores::kTwo && !sharedDraws_) {
    try {
      // Built on first use. A thread or allocation failure switches the record to one core until
      // SetTossingCores is called again.
      sharedDraws_ = std::make_unique<PassDraws>();
    } catch (const std::system_error&) {
      cores_ = Cores::kOne;
    } catch (const std::bad_alloc&) {
      cores_ = Cores::kOne;
    }
  }
  return sharedDraws_.get();
}

void TossRecord::SetTossingCores(Cores cores) {
  cores_ = cores;
  // Choosing one core also frees the PassDraws.
  if (cores == Cores::kOne) sharedDraws_.reset();
}

void TossRecord::Record(const TossState& before, std::int32_t span) {
  Keep(RangesOver(before, done_ + 1, done_ + span, latest_.ones, NearRanges()), span);
}

const CoinRanges* TossRecord::NearRanges() const {
  // The ranges of the block that holds toss done_, which the coming tosses may continue; null
  // before the first toss.
  return done_ > 0 ? &ranges_.Block((done_ - 1) / kRangeBlock) : nullptr;
}

void TossRecord::Keep(const CoinRanges& ranges, std::int32_t span) {
  // The last argument is true when these tosses open a new block.
  ranges_.Add(done_ / kRangeBlock, ranges, done_ % kRangeBlock == 0);
  Advance(span);
}

void TossRecord::Advance(std::int32_t span) {
  done_ += span;
  // A checkpoint is taken only when done_ lands exactly on a multiple of the spacing.
  if (done_ % kCheckpointSpacing == 0) checkpoints_[done_ / kCheckpointSpacing] = latest_;
}

bool operator==(const TossRecord& a, const TossRecord& b) {
  if (a.done_ != b.done_ || a.latest_.seed != b.latest_.seed || a.latest_.ones != b.latest_.ones ||
      a.coin1LatestOne_ != b.coin1LatestOne_) {
    return false;
  }
  // Checkpoints and ranges are compared only up to done_; the caches are ignored.
  if (a.done_ == 0) return true;
  const std::int64_t checkpoints = CheckpointsFor(a.done_);
  for (std::int64_t c = 0; c < checkpoints; ++c) {
    if (a.checkpoints_[c].seed != b.checkpoints_[c].seed || a.checkpoints_[c].ones != b.checkpoints_[c].ones) {
      return false;
    }
  }
  return a.ranges_.SameAs(b.ranges_, BlocksUpTo(a.done_));
}

std::int32_t TossRecord::OnesAfter(int coin, std::int32_t n) const {
  assert(n >= 1 && n <= done_);
  // Served from the window when n lies inside it; otherwise the window is refilled starting at n.
  if (n < windowFirst_ || n >= windowFirst_ + windowCount_) FillWindow(n);
  return window_[static_cast<std::size_t>(n - windowFirst_)][static_cast<std::size_t>(coin)];
}

void TossRecord::FillWindow(std::int32_t first) const {
  const Checkpoint& from = checkpoints_[(first - 1) / kCheckpointSpacing];
  CoinCounts ones = from.ones;
  bool coin1 = false;
  // Replays from the checkpoint before toss `first` up to toss first − 1. For first =
  // kCheckpointSpacing + 1 that is checkpoint 1 and no tosses, so window_[0] holds the counts
  // after toss kCheckpointSpacing + 1.
  std::uint32_t seed = DrawTosses(from.seed, ones, (first - 1) % kCheckpointSpacing, coin1);
  windowFirst_ = first;
  // Cut short at done_, so the window never holds tosses that were not made.
  windowCount_ = std::min(kWindow, done_ - first + 1);
  for (std::int32_t i = 0; i < windowCount_; ++i) {
    seed = DrawTosses(seed, ones, 1, coin1);
    window_[static_cast<std::size_t>(i)] = ones;
  }
}

PercentSpans TossRecord::SpansOf(std::int32_t first, std::int32_t last) const {
  assert(first >= 1 && first <= last && last <= done_);
  const std::int64_t firstBlock = (first - 1) / kRangeBlock;
  const std::int64_t lastBlock = (last - 1) / kRangeBlock;
  PercentSpans spans;
  CoinRanges over = CoinRanges::None();
  // The first block's part before the last's, so that a view reading its columns from left to
  // right draws each block at most once.
  ReadEntries(first, &PercentSpan::first, spans);
  // Lowest and highest are merged from the first block's part, the middle blocks read whole from
  // the pyramid, and the last block's part.
  if (firstBlock == lastBlock) {
    MergePart(firstBlock, first, last, over);
  } else {
    MergePart(firstBlock, first, static_cast<std::int32_t>((firstBlock + 1) * kRangeBlock), over);
    if (lastBlock - firstBlock > 1) over.Merge(ranges_.Over(firstBlock + 1, lastBlock - 1));
    MergePart(lastBlock, static_cast<std::int32_t>(lastBlock * kRangeBlock + 1), last, over);
  }
  ReadEntries(last, &PercentSpan::last, spans);
  for (int k = 0; k < kCoins; ++k) {
    spans[k].lowest = over.lowest[k];
    spans[k].highest = over.highest[k];
  }
  return spans;
}

void TossRecord::MergePart(std::int64_t block, std::int32_t first, std::int32_t last, CoinRanges& over) const {
  const CoinRanges& whole = ranges_.Block(block);
  const auto blockFirst = static_cast<std::int32_t>(block * kRangeBlock + 1);
  // Clamped to done_, so a range reaching done_ counts as covering the unfinished last block
  // whole.
  const std::int32_t blockLast = std::min(blockFirst + kRangeBlock - 1, done_);
  if (first == blockFirst && last == blockLast) {
    over.Merge(whole);
    return;
  }
  for (int k = 0; k < kCoins; ++k) {
    // A coin steady over the block reads the same throughout, so its lowest value stands for the
    // whole part without drawing.
    if (whole.Steady(k)) {
      over.Merge(k, whole.lowest[k], whole.lowest[k]);
    } else {
      DrawBlock(block);
      drawn_.MergeRange(k, first, last, over);
    }
  }
}

// `entry` selects the field to fill, first or last, so a single body serves both ends.
void TossRecord::ReadEntries(std::int32_t n, std::int32_t PercentSpan::*entry, PercentSpans& spans) const {
  const std::int64_t block = (n - 1) / kRangeBlock;
  const CoinRanges& whole = ranges_.Block(block);
  for (int k = 0; k < kCoins; ++k) {
    if (whole.Steady(k)) {
      spans[k].*entry = whole.lowest[k];
    } else {
      DrawBlock(block);
      spans[k].*entry = drawn_.Percent(k, n);
    }
  }
}

void TossRecord::DrawBlock(std::int64_t block) const {
  const auto first = static_cast<std::int32_t>(block * kRangeBlock + 1);
  const std::int32_t last = std::min(first + kRangeBlock - 1, done_);
  // Nothing to draw when drawn_ already holds this block.
  if (drawn_.Holds(first, last)) return;
  // From the checkpoint before the block, or from the tosses drawn last when they end between
  // that checkpoint and the block: a view reading from left to right goes on where it was.
  const std::int32_t checkpointToss = (first - 1) / kCheckpointSpacing * kCheckpointSpacing;
  TossState before = checkpoints_[(first - 1) / kCheckpointSpacing];
  std::int32_t from = checkpointToss;
  // When drawn_'s tosses end between the checkpoint and the block, it is the nearer start.
  if (drawn_.Last() > checkpointToss && drawn_.Last() < first) {
    before = drawn_.After();
    from = drawn_.Last();
  }
  bool coin1 = false;
  // Brings the state to just before the block: first − 1 − from tosses.
  before.seed = DrawTosses(before.seed, before.ones, first - 1 - from, coin1);
  drawn_.Draw(first, last, before, ranges_.Block(block));
}

}  // namespace experiment
