#pragma once

#include <array>
#include <cstdint>

#include "experiment/toss_draws.h"

namespace experiment {

// The tosses whose ranges a run keeps together: at the first tosses of a run every block's
// percentages wander, from some thousands on most blocks keep one percentage per coin.
inline constexpr std::int32_t kRangeBlock = 1024;

// Every coin's lowest and highest whole percentage over some tosses, a byte each: 40 bytes
// that are merged together, the lowest with the lowest, the highest with the highest.
struct CoinRanges {
  std::array<std::uint8_t, kCoins> lowest;
  std::array<std::uint8_t, kCoins> highest;

  // Ranges over no toss: merged with any other, they give the other.
  static constexpr CoinRanges None() {
    CoinRanges none{};
    none.lowest.fill(UINT8_MAX);
    none.highest.fill(0);
    return none;
  }

  void Merge(const CoinRanges& other) {
    for (int k = 0; k < kCoins; ++k) {
      lowest[k] = lowest[k] < other.lowest[k] ? lowest[k] : other.lowest[k];
      highest[k] = highest[k] > other.highest[k] ? highest[k] : other.highest[k];
    }
  }
  void Merge(int coin, std::int32_t low, std::int32_t high) {
    if (low < lowest[coin]) lowest[coin] = static_cast<std::uint8_t>(low);
    if (high > highest[coin]) highest[coin] = static_cast<std::uint8_t>(high);
  }

  // Whether coin `coin` keeps one percentage over these tosses.
  bool Steady(int coin) const { return lowest[coin] == highest[coin]; }

  friend bool operator==(const CoinRanges&, const CoinRanges&) = default;
};

// The ranges of blocks of tosses and of groups of them, for the ranges over any run of blocks
// in a few dozen merges: level 0 holds one node per block, each level above one node per
// kFanout nodes of the level below. It lays its levels out in storage it is given, which it
// does not own, and writes a node only when tosses of it are added: nothing is touched in
// advance.
class RangePyramid {
 public:
  static constexpr std::int64_t kFanout = 8;

  // The nodes of a pyramid over `blocks` blocks, blocks ≥ 1.
  static std::int64_t NodesFor(std::int64_t blocks);

  RangePyramid() = default;
  RangePyramid(CoinRanges* nodes, std::int64_t blocks);

  // The ranges of some tosses of block `block` merged into it and into the nodes above it;
  // `startsBlock` when they are the block's first tosses, which replace what it held.
  void Add(std::int64_t block, const CoinRanges& ranges, bool startsBlock);
  // The ranges of blocks first .. first + count − 1 from their first tosses on, `ranges(i)` block
  // first + i's, the blocks before them added already and none after: what Add gives for each in
  // turn, with every node above them merged once.
  template <class RangesOf>
  void AddBlocks(std::int64_t first, std::int64_t count, RangesOf&& ranges) {
    for (std::int64_t i = 0; i < count; ++i) levels_[0][first + i] = ranges(i);
    MergeAbove(first, first + count);
  }

  const CoinRanges& Block(std::int64_t block) const { return levels_[0][block]; }

  // The ranges over blocks first .. last, every one of which has had tosses added.
  CoinRanges Over(std::int64_t first, std::int64_t last) const;

  // The nodes over the first `blocks` blocks copied from `from`, which has room for as many.
  void CopyFrom(const RangePyramid& from, std::int64_t blocks);

  // Whether the nodes over the first `blocks` blocks are those of `other`, on the levels both
  // have.
  bool SameAs(const RangePyramid& other, std::int64_t blocks) const;

 private:
  static constexpr int kMostLevels = 24;

  // The nodes above blocks from .. to − 1, the last added, whose ranges were just replaced,
  // merged from them.
  void MergeAbove(std::int64_t from, std::int64_t to);

  std::array<CoinRanges*, kMostLevels> levels_{};
  int levelCount_ = 0;
};

}  // namespace experiment
