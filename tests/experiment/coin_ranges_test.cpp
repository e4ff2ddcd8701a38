#include "experiment/coin_ranges.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

using experiment::CoinRanges;
using experiment::kCoins;
using experiment::RangePyramid;

// Random ranges of one block, within 0 .. 100.
CoinRanges RandomRanges(std::mt19937& random) {
  CoinRanges ranges{};
  for (int k = 0; k < kCoins; ++k) {
    const auto a = static_cast<std::uint8_t>(random() % 101);
    const auto b = static_cast<std::uint8_t>(random() % 101);
    ranges.lowest[k] = std::min(a, b);
    ranges.highest[k] = std::max(a, b);
  }
  return ranges;
}

// A pyramid in storage of its own, over `blocks` blocks; the storage is filled with a pattern
// that no range takes, so that a node read before it was written shows.
struct OwnedPyramid {
  explicit OwnedPyramid(std::int64_t blocks)
      : nodes(static_cast<std::size_t>(RangePyramid::NodesFor(blocks)), Garbage()), pyramid(nodes.data(), blocks) {}
  static CoinRanges Garbage() {
    CoinRanges garbage{};
    garbage.lowest.fill(0xEE);
    garbage.highest.fill(0xEE);
    return garbage;
  }
  std::vector<CoinRanges> nodes;
  RangePyramid pyramid;
};

void ExpectOverEqualsEveryBlock(const RangePyramid& pyramid, const std::vector<CoinRanges>& blocks,
                                std::mt19937& random) {
  const auto count = static_cast<std::int64_t>(blocks.size());
  std::vector<std::pair<std::int64_t, std::int64_t>> spans{{0, count - 1}, {0, 0}, {count - 1, count - 1}};
  for (int i = 0; i < 300; ++i) {
    const std::int64_t a = static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(count));
    const std::int64_t b = static_cast<std::int64_t>(random() % static_cast<std::uint32_t>(count));
    spans.emplace_back(std::min(a, b), std::max(a, b));
  }
  for (const auto& [first, last] : spans) {
    CoinRanges expected = CoinRanges::None();
    for (std::int64_t b = first; b <= last; ++b) expected.Merge(blocks[static_cast<std::size_t>(b)]);
    const CoinRanges over = pyramid.Over(first, last);
    ASSERT_EQ(over.lowest, expected.lowest) << "blocks " << first << " to " << last;
    ASSERT_EQ(over.highest, expected.highest) << "blocks " << first << " to " << last;
  }
}

// Over any run of blocks the pyramid gives the merge of every block, for counts of blocks at
// and around the powers of its fanout, each block's ranges added in one piece or in several.
TEST(RangePyramid, OverAnyBlocksIsTheMergeOfEach) {
  std::mt19937 random(28);
  for (const std::int64_t capacity : {1, 2, 7, 8, 9, 63, 64, 65, 512, 513, 1000}) {
    OwnedPyramid owned(capacity);
    std::vector<CoinRanges> blocks;
    // Fewer blocks than the capacity allows too: a run stopped early.
    const std::int64_t used = capacity > 3 ? capacity - 2 : capacity;
    for (std::int64_t b = 0; b < used; ++b) {
      CoinRanges whole = RandomRanges(random);
      owned.pyramid.Add(b, whole, true);
      for (int piece = static_cast<int>(random() % 3); piece > 0; --piece) {
        const CoinRanges more = RandomRanges(random);
        owned.pyramid.Add(b, more, false);
        whole.Merge(more);
      }
      blocks.push_back(whole);
    }
    ExpectOverEqualsEveryBlock(owned.pyramid, blocks, random);
  }
}

// Blocks added many at a time, in passes of any length from any block on, between blocks added
// one at a time and in pieces, leave the nodes that adding each in turn leaves, on every level.
TEST(RangePyramid, BlocksAddedTogetherAreAddedOneByOne) {
  std::mt19937 random(30);
  for (const std::int64_t capacity : {1, 9, 64, 65, 600, 5000}) {
    SCOPED_TRACE(testing::Message() << capacity << " blocks");
    OwnedPyramid together(capacity);
    OwnedPyramid oneByOne(capacity);
    std::vector<CoinRanges> blocks;
    for (std::int64_t b = 0; b < capacity;) {
      const auto pass = std::min<std::int64_t>(capacity - b, 1 + random() % 100);
      std::vector<CoinRanges> ranges;
      for (std::int64_t i = 0; i < pass; ++i) ranges.push_back(RandomRanges(random));
      if (random() % 4 == 0) {
        // One block at a time, the last one in two pieces, as a pass of one core.
        for (std::int64_t i = 0; i < pass; ++i) together.pyramid.Add(b + i, ranges[static_cast<std::size_t>(i)], true);
        const CoinRanges more = RandomRanges(random);
        together.pyramid.Add(b + pass - 1, more, false);
        ranges.back().Merge(more);
      } else {
        together.pyramid.AddBlocks(b, pass, [&ranges](std::int64_t i) { return ranges[static_cast<std::size_t>(i)]; });
      }
      for (std::int64_t i = 0; i < pass; ++i) oneByOne.pyramid.Add(b + i, ranges[static_cast<std::size_t>(i)], true);
      blocks.insert(blocks.end(), ranges.begin(), ranges.end());
      b += pass;
      ASSERT_TRUE(together.pyramid.SameAs(oneByOne.pyramid, b)) << "after block " << b;
    }
    ExpectOverEqualsEveryBlock(together.pyramid, blocks, random);
  }
}

// A copy into a pyramid made for more blocks, as a record's growth makes it, answers as the
// original and takes more blocks on.
TEST(RangePyramid, ACopyIntoALargerOneAnswersAndGrowsOn) {
  std::mt19937 random(29);
  OwnedPyramid small(9);
  std::vector<CoinRanges> blocks;
  for (std::int64_t b = 0; b < 9; ++b) {
    blocks.push_back(RandomRanges(random));
    small.pyramid.Add(b, blocks.back(), true);
  }
  OwnedPyramid large(600);
  large.pyramid.CopyFrom(small.pyramid, 9);
  ExpectOverEqualsEveryBlock(large.pyramid, blocks, random);

  // The last block's tosses go on in the copy.
  const CoinRanges rest = RandomRanges(random);
  large.pyramid.Add(8, rest, false);
  blocks[8].Merge(rest);
  for (std::int64_t b = 9; b < 600; ++b) {
    blocks.push_back(RandomRanges(random));
    large.pyramid.Add(b, blocks.back(), true);
  }
  ExpectOverEqualsEveryBlock(large.pyramid, blocks, random);
}

}  // namespace
