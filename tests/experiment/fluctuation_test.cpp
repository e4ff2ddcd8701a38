// The fluctuation interval counted and read in integers.
#include "experiment/fluctuation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "experiment/run_state.h"
#include "experiment/toss_arithmetic.h"
#include "tests/support/recorded_run.h"
#include "tests/support/reference_run.h"

namespace {

using experiment::CoinsWithin;
using experiment::FluctuationTenths;
using experiment::PercentTenths;
using experiment::WithinInterval;

// At a square n the bounds 50 ± 100/√n are reached by whole counts, n/2 ± √n: those lie
// within, one toss further does not. 101 is no square: its bounds fall between counts.
TEST(WithinIntervalTest, BoundsAreIncludedAndExactAtSquares) {
  struct Case {
    std::int64_t n, lowestInside, highestInside;
  };
  const Case cases[] = {{1, 0, 1},      {2, 0, 2},         {3, 0, 3},          {4, 0, 4},          {5, 1, 4},
                        {100, 40, 60},  {101, 41, 60},     {400, 180, 220},    {10000, 4900, 5100},
                        {536870910, 268412285, 268458625}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_TRUE(WithinInterval(c.lowestInside, c.n));
    EXPECT_TRUE(WithinInterval(c.highestInside, c.n));
    if (c.lowestInside > 0) {
      EXPECT_FALSE(WithinInterval(c.lowestInside - 1, c.n));
    }
    if (c.highestInside < c.n) {
      EXPECT_FALSE(WithinInterval(c.highestInside + 1, c.n));
    }
  }
}

TEST(WithinIntervalTest, AgreesWithTheReachCountedUpForEveryCountUpTo2000Tosses) {
  for (std::int64_t n = 1; n <= 2000; ++n) {
    const std::int64_t reach = test_support::IntervalReach(n);
    for (std::int64_t c = 0; c <= n; ++c) {
      ASSERT_EQ(WithinInterval(c, n), std::abs(2 * c - n) <= reach) << c << " in " << n;
    }
  }
}

TEST(CoinsWithinTest, CountsTheCoinsInside) {
  experiment::PileCounts counts{};
  counts.fill(50);
  EXPECT_EQ(CoinsWithin(counts, 100), 20);
  counts[0] = 39;
  counts[7] = 61;
  counts[19] = 40;
  EXPECT_EQ(CoinsWithin(counts, 100), 18);
}

// A run that crosses two checkpoints, from a generator state that is not 0 (as for any run but
// the first after start-up), stopped before its prepared count: the counts after every toss,
// coin 1's PILE among them, are the independent account's, the last toss's included.
TEST(CoinCountsAfterTest, AreTheExactCountsOfTheReferenceRunAfterEveryToss) {
  constexpr std::uint32_t kSeed = 0x9E3779B9u;
  constexpr std::int32_t kMade = 2 * experiment::TossRecord::kCheckpointSpacing + 300;
  experiment::RunState state;
  test_support::RecordRun(state, kSeed, kMade + 1000, kMade);
  const test_support::ReferenceRun reference = test_support::SimulateRun(kSeed, kMade);
  ASSERT_EQ(state.tosses.Done(), kMade);
  for (std::int32_t n = 1; n <= kMade; ++n) {
    const experiment::PileCounts counts = experiment::CoinCountsAfter(state.tosses, n);
    int within = 0;
    for (int coin = 0; coin < experiment::kCoins; ++coin) {
      ASSERT_EQ(counts[coin], reference.counts[coin][n]) << "coin " << coin + 1 << " after toss " << n;
      if (std::abs(2 * reference.counts[coin][n] - n) <= test_support::IntervalReach(n)) ++within;
    }
    ASSERT_EQ(CoinsWithin(counts, n), within) << "after toss " << n;
  }
}

// A tie, an exact hundredth ending in 5, goes up: 1 in 16 is 6.25 %, and 100/√256 is 6.25.
TEST(PercentTenthsTest, RoundsToTheNearestTenthATieGoingUp) {
  struct Case {
    std::int64_t c, n, tenths;
  };
  const Case cases[] = {{0, 5, 0},     {40, 100, 400}, {54, 100, 540}, {1, 3, 333},   {2, 3, 667},
                        {1, 6, 167},   {1, 16, 63},    {3, 16, 188},   {1, 1, 1000},  {268435455, 536870910, 500}};
  for (const Case& c : cases) EXPECT_EQ(PercentTenths(c.c, c.n), c.tenths) << c.c << " in " << c.n;
}

TEST(FluctuationTenthsTest, BoundsRoundToTheNearestTenthATieGoingUp) {
  struct Case {
    std::int64_t n, lower, upper;
  };
  const Case cases[] = {
      {1, -500, 1500}, {2, -207, 1207}, {3, -77, 1077},  {4, 0, 1000},      {100, 400, 600},
      {256, 438, 563},  // 43.75 and 56.25: ties
      {400, 450, 550},  {6400, 488, 513}, {10000, 490, 510}, {160000, 498, 503}, {4000000, 500, 501},
      {5000000, 500, 500},
  };
  for (const Case& c : cases) {
    const experiment::IntervalTenths bounds = FluctuationTenths(c.n);
    EXPECT_EQ(bounds.lower, c.lower) << c.n;
    EXPECT_EQ(bounds.upper, c.upper) << c.n;
  }
}

// The bounds the chart's curves are drawn from, written with one decimal, give the same texts
// wherever they are not a tie (n = 256, 6400, 160000 and 4000000 are, and the table above has
// them).
TEST(FluctuationTenthsTest, AgreesWithTheIntervalOfTheChartAwayFromTies) {
  for (std::int32_t n = 1; n <= 200000; ++n) {
    if (n == 256 || n == 6400 || n == 160000) continue;
    const experiment::Interval interval = experiment::FluctuationInterval(n);
    const experiment::IntervalTenths bounds = FluctuationTenths(n);
    ASSERT_EQ(bounds.lower, std::floor(interval.lower * 10 + 0.5)) << n;
    ASSERT_EQ(bounds.upper, std::floor(interval.upper * 10 + 0.5)) << n;
  }
}

}  // namespace
