/*
 * Checks Series, a move-only run of int32_t entries that grows by zero-filling new entries and
 * shrinks by dropping the last ones. Any refused resize, whether a range error or out of memory,
 * leaves length and contents as they were. ScopedAvailableMemory sets the memory estimate and
 * ScopedFailingAllocation makes the allocator refuse, each only until its scope ends. Numbered
 * builds the starting series and Contents copies the entries out for comparison.
 */
#include "platform/runtime/series.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/errors.h"
#include "platform/runtime/memory.h"

namespace platform {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;
// Far more than a five-entry series needs, so cases using it can only be refused by the length
// check.
constexpr std::uint64_t kPlenty = 65 * kMiB;
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// An empty series gives Data() null and Length() 0, which yields an empty vector.
std::vector<std::int32_t> Contents(const Series& series) {
  return std::vector<std::int32_t>(series.Data(), series.Data() + series.Length());
}

// A series holding 1, 2, ..., length.
Series Numbered(std::int32_t length) {
  Series series;
  series.Resize(length);
  for (std::int32_t k = 0; k < length; ++k) series[k] = k + 1;
  return series;
}

// Series owns its storage, so it can be moved but not copied, and moves cannot throw.
static_assert(!std::is_copy_constructible_v<Series> && !std::is_copy_assignable_v<Series>);
static_assert(std::is_nothrow_move_constructible_v<Series> && std::is_nothrow_move_assignable_v<Series>);

TEST(Series, StartsEmpty) {
  const Series series;
  EXPECT_TRUE(series.Empty());
  EXPECT_EQ(series.Length(), 0);
}

TEST(Series, GrowingKeepsEntriesAndZeroesTheNewOnes) {
  Series series = Numbered(5);
  // Entries 6 to 8 are new and must read 0.
  series.Resize(8);
  EXPECT_EQ(series.Length(), 8);
  EXPECT_FALSE(series.Empty());
  EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 0, 0, 0}));
}

TEST(Series, ShrinkingKeepsTheFirstEntriesAndRegrowingGivesZeros) {
  Series series = Numbered(6);
  series.Resize(3);
  EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{1, 2, 3}));
  // The regrown entries read 0, not the dropped values 4, 5 and 6.
  series.Resize(6);
  EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{1, 2, 3, 0, 0, 0}));
}

TEST(Series, ResizingToTheSameLengthChangesNothing) {
  Series series = Numbered(4);
  series.Resize(4);
  EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST(Series, ResizingToZeroReleasesTheStorage) {
  Series series = Numbered(4);
  series.Resize(0);
  EXPECT_TRUE(series.Empty());
  // Length 0 frees the block instead of keeping an empty allocation.
  EXPECT_EQ(series.Data(), nullptr);
  series.Resize(2);
  EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{0, 0}));
}

TEST(Series, ShrinkingNeedsNoFreeMemory) {
  Series series = Numbered(4);
  // An estimate of 0 bytes; shrinking adds no entries, so the memory check has nothing to refuse.
  const ScopedAvailableMemory none(0);
  series.Resize(2);
  EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{1, 2}));
  series.Resize(0);
  EXPECT_TRUE(series.Empty());
}

TEST(Series, IndexingReadsAndWrites) {
  Series series = Numbered(3);
  series[1] = -40;
  const Series& view = series;
  EXPECT_EQ(view[0], 1);
  EXPECT_EQ(view[1], -40);
  EXPECT_EQ(view.At(1), -40);
  EXPECT_EQ(view.At(2), 3);
}

class SeriesAtTest : public testing::TestWithParam<std::int32_t> {};

TEST_P(SeriesAtTest, OutsideTheEntriesIsARangeError) {
  const Series series = Numbered(3);
  // The params cover -1, the length itself (3), and both int32 extremes, so the bounds check has
  // to handle the sign as well as the upper end.
  EXPECT_THROW(series.At(GetParam()), ERangeError);
}

INSTANTIATE_TEST_SUITE_P(Series, SeriesAtTest, testing::Values(-1, 3, 4, kInt32Min, kInt32Max));

TEST(Series, AtOnAnEmptySeriesIsARangeError) {
  const Series series;
  EXPECT_THROW(series.At(0), ERangeError);
}

struct RefusedLengthCase {
  std::int32_t length;
  std::uint64_t availableBytes;
  bool outOfMemory;  // otherwise a range error
};

void PrintTo(const RefusedLengthCase& c, std::ostream* os) {
  *os << "length " << c.length << " with " << c.availableBytes << " bytes available";
}

class SeriesRefusedResizeTest : public testing::TestWithParam<RefusedLengthCase> {};

TEST_P(SeriesRefusedResizeTest, ThrowsAndLeavesTheSeriesUnchanged) {
  // Every case must throw one of the two errors, and the series must still hold 1 to 5 afterwards.
  const auto& [length, availableBytes, outOfMemory] = GetParam();
  Series series = Numbered(5);
  const ScopedAvailableMemory available(availableBytes);
  try {
    series.Resize(length);
    ADD_FAILURE() << "resized to " << length;
  } catch (const EOutOfMemory& error) {
    EXPECT_TRUE(outOfMemory) << length;
    EXPECT_EQ(error.Message(), "Mémoire insuffisante");
  } catch (const ERangeError& error) {
    EXPECT_FALSE(outOfMemory) << length;
    EXPECT_EQ(error.Message(), "Erreur de vérification d'étendue");
  }
  EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
}

INSTANTIATE_TEST_SUITE_P(
    Series, SeriesRefusedResizeTest,
    testing::Values(RefusedLengthCase{-1, kPlenty, false}, RefusedLengthCase{kInt32Min, kPlenty, false},
                    RefusedLengthCase{Series::kMaxLengthExclusive, kPlenty, false},
                    RefusedLengthCase{Series::kMaxLengthExclusive, 0, false},
                    RefusedLengthCase{kInt32Max, kPlenty, false}, RefusedLengthCase{10'000'000, kMiB, true},
                    RefusedLengthCase{Series::kMaxLengthExclusive - 1, 1024 * kMiB, true}));

TEST(Series, LengthLimitIsTwoToThe29) {
  // 536,870,912 is 2^29; at 4 bytes per entry a full series would take 2 GiB.
  EXPECT_EQ(Series::kMaxLengthExclusive, 536'870'912);
}

TEST(Series, MemoryCheckCountsOnlyTheAddedEntries) {
  Series series = Numbered(1000);
  // 1000 more entries take 4000 bytes, and an eighth of that is kept in reserve.
  const ScopedAvailableMemory available(4000 + 500);
  // 2001 adds 1001 entries, which is 4004 bytes plus an eighth (500), giving 4504 and so one over.
  // 2000 needs exactly 4500, the amount left.
  EXPECT_THROW(series.Resize(2001), EOutOfMemory);
  EXPECT_EQ(series.Length(), 1000);
  series.Resize(2000);
  EXPECT_EQ(series.Length(), 2000);
  EXPECT_EQ(series[999], 1000);
  EXPECT_EQ(series[1999], 0);
}

// The start-up series, 101 entries, where only a little memory is left.
TEST(Series, ASmallGrowthNeedsOnlyALittleMemory) {
  Series series;
  const ScopedAvailableMemory little(64 * 1024);
  // 101 entries need 404 bytes plus a 50-byte reserve, far below 64 KiB.
  series.Resize(101);
  EXPECT_EQ(Contents(series), std::vector<std::int32_t>(101, 0));
}

TEST(Series, StorageTheAllocatorRefusesLeavesTheSeriesUnchanged) {
  Series series = Numbered(5);
  const std::int32_t* const before = series.Data();
  {
    // With 0 the allocator refuses the first growth it is asked for, although the estimate would
    // allow it.
    const ScopedFailingAllocation exhausted(0);
    try {
      series.Resize(100'000);
      ADD_FAILURE() << "grown";
    } catch (const EOutOfMemory& error) {
      EXPECT_EQ(error.Message(), "Mémoire insuffisante");
    }
    // The block is neither freed nor moved when the growth is refused.
    EXPECT_EQ(series.Data(), before);
    EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    // Shrinking takes nothing from the allocator.
    series.Resize(3);
    EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{1, 2, 3}));
  }
  // The scope has ended, so the allocator grants again; the three new entries start at 0.
  series.Resize(6);
  EXPECT_EQ(Contents(series), (std::vector<std::int32_t>{1, 2, 3, 0, 0, 0}));
}

// A moved-from series is left empty.
TEST(Series, MovingHandsTheEntriesOver) {
  Series source = Numbered(3);
  Series moved(std::move(source));
  EXPECT_EQ(Contents(moved), (std::vector<std::int32_t>{1, 2, 3}));
  // Moving leaves the source empty rather than sharing the block.
  EXPECT_TRUE(source.Empty());

  Series target = Numbered(7);
  // Move assignment drops the target's own seven entries.
  target = std::move(moved);
  EXPECT_EQ(Contents(target), (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(moved.Length(), 0);
}

struct ClearCase {
  std::int32_t first;
  std::int32_t last;
  std::vector<std::int32_t> contents;
};

void PrintTo(const ClearCase& c, std::ostream* os) {
  *os << c.first << ".." << c.last;
}

class SeriesClearEntriesTest : public testing::TestWithParam<ClearCase> {};

// ClearEntries zeroes first..last inclusive, clipped to the series. A reversed range or one wholly
// outside clears nothing.
TEST_P(SeriesClearEntriesTest, ZeroesTheEntriesInsideTheSeries) {
  Series series = Numbered(6);
  series.ClearEntries(GetParam().first, GetParam().last);
  EXPECT_EQ(Contents(series), GetParam().contents);
}

INSTANTIATE_TEST_SUITE_P(
    Series, SeriesClearEntriesTest,
    testing::Values(ClearCase{2, 4, {1, 2, 0, 0, 0, 6}}, ClearCase{3, 3, {1, 2, 3, 0, 5, 6}},
                    ClearCase{0, 5, {0, 0, 0, 0, 0, 0}}, ClearCase{-5, 1, {0, 0, 3, 4, 5, 6}},
                    ClearCase{4, 100, {1, 2, 3, 4, 0, 0}},
                    ClearCase{kInt32Min, kInt32Max, {0, 0, 0, 0, 0, 0}}, ClearCase{4, 3, {1, 2, 3, 4, 5, 6}},
                    ClearCase{-10, -1, {1, 2, 3, 4, 5, 6}}, ClearCase{6, 20, {1, 2, 3, 4, 5, 6}},
                    ClearCase{kInt32Max, kInt32Min, {1, 2, 3, 4, 5, 6}}));

TEST(Series, ClearEntriesOnAnEmptySeriesDoesNothing) {
  Series series;
  // With no entries, any range is wholly outside.
  series.ClearEntries(0, 10);
  EXPECT_TRUE(series.Empty());
}

}  // namespace
}  // namespace platform
