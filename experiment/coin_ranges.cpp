/*
 * Keeps every coin's ranges for blocks and for groups of kFanout nodes, level above level, in one
 * array the caller sizes with NodesFor. The blocks come first, then each level in turn, up to a
 * single node, and the constructor records where each level starts. Add puts a block's ranges into
 * its node and every node above it. MergeAbove rebuilds the nodes over a span of blocks, and Over
 * joins the fewest nodes that cover a span. CopyFrom and SameAs touch only the nodes those blocks
 * use.
 */
#include "experiment/coin_ranges.h"

#include <algorithm>
#include <cassert>

namespace experiment {

namespace {

// Ceiling division: the nodes of a level need one parent for each kFanout of them, or part of
// that.
std::int64_t NodesAbove(std::int64_t nodes) {
  return (nodes + RangePyramid::kFanout - 1) / RangePyramid::kFanout;
}

// The nodes of one level that cover blocks 0 .. blocks - 1.
std::int64_t NodesOver(std::int64_t blocks, int level) {
  for (int l = 0; l < level; ++l) blocks = NodesAbove(blocks);
  return blocks;
}

}  // namespace

// Were kFanout 4, 9 blocks would need 9 + 3 + 1 = 13 nodes; a single block needs only itself.
std::int64_t RangePyramid::NodesFor(std::int64_t blocks) {
  std::int64_t nodes = blocks;
  while (blocks > 1) {
    blocks = NodesAbove(blocks);
    nodes += blocks;
  }
  return nodes;
}

RangePyramid::RangePyramid(CoinRanges* nodes, std::int64_t blocks) {
  assert(blocks >= 1);
  for (;;) {
    assert(levelCount_ < kMostLevels);
    levels_[levelCount_++] = nodes;
    if (blocks == 1) break;
    nodes += blocks;
    blocks = NodesAbove(blocks);
  }
}

void RangePyramid::Add(std::int64_t block, const CoinRanges& ranges, bool startsBlock) {
  std::int64_t index = block;
  bool firstTosses = startsBlock;
  for (int level = 0; level < levelCount_; ++level) {
    if (firstTosses) {
      // A block's first tosses replace whatever the node held, so no earlier content lingers;
      // later tosses of the block merge in.
      levels_[level][index] = ranges;
    } else {
      levels_[level][index].Merge(ranges);
    }
    // The node above starts with this one's first tosses only if this one is its first.
    firstTosses = firstTosses && index % kFanout == 0;
    index /= kFanout;
  }
}

void RangePyramid::MergeAbove(std::int64_t from, std::int64_t to) {
  // Blocks are added in order: a node whose first child changed holds only changed children.
  for (int level = 1; level < levelCount_ && from < to; ++level) {
    const CoinRanges* const children = levels_[level - 1];
    CoinRanges* const nodes = levels_[level];
    const std::int64_t first = from / kFanout;
    const std::int64_t last = (to - 1) / kFanout;
    for (std::int64_t node = first; node <= last; ++node) {
      std::int64_t child = std::max(node * kFanout, from);
      const std::int64_t end = std::min((node + 1) * kFanout, to);
      // A node whose first child lies in the span starts over from that child instead of merging
      // into its old content.
      if (child == node * kFanout) nodes[node] = children[child++];
      for (; child < end; ++child) nodes[node].Merge(children[child]);
    }
    from = first;
    to = last + 1;
  }
}

CoinRanges RangePyramid::Over(std::int64_t first, std::int64_t last) const {
  assert(first <= last);
  CoinRanges over = CoinRanges::None();
  std::int64_t from = first;
  std::int64_t to = last + 1;
  for (int level = 0; from < to; ++level) {
    const CoinRanges* const nodes = levels_[level];
    if (level == levelCount_ - 1) {
      for (std::int64_t i = from; i < to; ++i) over.Merge(nodes[i]);
      break;
    }
    // The nodes at either end that no node above covers whole, then the level above.
    for (; from < to && from % kFanout != 0; ++from) over.Merge(nodes[from]);
    for (; from < to && to % kFanout != 0; --to) over.Merge(nodes[to - 1]);
    from /= kFanout;
    to /= kFanout;
  }
  return over;
}

void RangePyramid::CopyFrom(const RangePyramid& from, std::int64_t blocks) {
  if (blocks <= 0) return;
  for (int level = 0; level < levelCount_; ++level) {
    const std::int64_t used = NodesOver(blocks, level);
    if (level < from.levelCount_) {
      std::copy(from.levels_[level], from.levels_[level] + used, levels_[level]);
      continue;
    }
    // Levels that `from`, made for fewer blocks, does not have: from the level below.
    const std::int64_t usedBelow = NodesOver(blocks, level - 1);
    for (std::int64_t i = 0; i < used; ++i) {
      const CoinRanges* const children = levels_[level - 1] + i * kFanout;
      levels_[level][i] = children[0];
      // The last node may have fewer than kFanout children: usedBelow stops it at the used nodes
      // of the level below.
      for (std::int64_t c = 1; c < kFanout && i * kFanout + c < usedBelow; ++c) levels_[level][i].Merge(children[c]);
    }
  }
}

bool RangePyramid::SameAs(const RangePyramid& other, std::int64_t blocks) const {
  // Levels past the shorter pyramid's are not compared.
  for (int level = 0; level < std::min(levelCount_, other.levelCount_); ++level) {
    const std::int64_t used = NodesOver(blocks, level);
    if (!std::equal(levels_[level], levels_[level] + used, other.levels_[level])) return false;
  }
  return true;
}

}  // namespace experiment
