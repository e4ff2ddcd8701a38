// The fluctuation interval counted and read in integers.
#include "experiment/fluctuation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "experiment/run_state.h"
#include "experiment/toss_arithmetic.h"
#include "tests/support/recorded_run.h"
#include "tests/support/reference_run.h"

namespace {

using experiment::CoinsWithin;
using experiment::FluctuationBounds;
using experiment::IntervalBounds;
using experiment::PercentIn;
using experiment::ReadInterval;
using experiment::WithinInterval;
using Wide = unsigned __int128;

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
TEST(PercentInTest, RoundsToTheNearestTenthATieGoingUp) {
  struct Case {
    std::int64_t c, n, tenths;
  };
  const Case cases[] = {{0, 5, 0},     {40, 100, 400}, {54, 100, 540}, {1, 3, 333},   {2, 3, 667},
                        {1, 6, 167},   {1, 16, 63},    {3, 16, 188},   {1, 1, 1000},  {268435455, 536870910, 500}};
  for (const Case& c : cases) EXPECT_EQ(PercentIn(c.c, c.n, 1), c.tenths) << c.c << " in " << c.n;
}

// More decimals, up to the most the texts take, on the largest counts.
TEST(PercentInTest, RoundsToTheNearestUnitWithMoreDecimals) {
  struct Case {
    std::int64_t c, n;
    int decimals;
    std::int64_t units;
  };
  const Case cases[] = {
      {1, 16, 2, 625},  // exact
      {1, 32, 2, 313},  // 3.125: a tie, up
      {1, 3, 7, 333333333},
      {2, 3, 7, 666666667},
      {268412284, 536870910, 7, 499956841},  // 49.9956840649…
      {268458626, 536870910, 7, 500043159},  // 50.0043159350…
      {2147483646, 2147483647, 16, 999999999534338712},  // 99.99999995343387118…
      {1, 2147483647, 16, 465661288},                    // 4.6566128752…e-8
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PercentIn(c.c, c.n, c.decimals), c.units) << c.c << " in " << c.n << " with " << c.decimals;
  }
}

TEST(FluctuationBoundsTest, RoundToTheNearestTenthATieGoingUp) {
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
    const IntervalBounds bounds = FluctuationBounds(c.n, 1);
    EXPECT_EQ(bounds.lower, c.lower) << c.n;
    EXPECT_EQ(bounds.upper, c.upper) << c.n;
  }
}

// The bounds the chart's curves are drawn from, written with one decimal, give the same texts
// wherever they are not a tie (n = 256, 6400, 160000 and 4000000 are, and the table above has
// them).
TEST(FluctuationBoundsTest, AgreeWithTheIntervalOfTheChartAwayFromTies) {
  for (std::int32_t n = 1; n <= 200000; ++n) {
    if (n == 256 || n == 6400 || n == 160000) continue;
    const experiment::Interval interval = experiment::FluctuationInterval(n);
    const IntervalBounds bounds = FluctuationBounds(n, 1);
    ASSERT_EQ(bounds.lower, std::floor(interval.lower * 10 + 0.5)) << n;
    ASSERT_EQ(bounds.upper, std::floor(interval.upper * 10 + 0.5)) << n;
  }
}

// Whether `units` (of 10^-decimals) is 50 ∓ 100/√n rounded to the nearest, a tie up, told by
// squares: x rounds 50·S − h when x − ½ ≤ 50·S − h < x + ½, that is, with y = 50·S − x,
// 2y − 1 < 2h ≤ 2y + 1; and z rounds 50·S + h when, with w = z − 50·S, 2w − 1 ≤ 2h < 2w + 1;
// 4h² = 4·(100·S)²/n.
bool IsNearestBound(std::int64_t units, bool lower, std::int64_t n, int decimals) {
  Wide scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const Wide squared = 4 * (100 * scale) * (100 * scale);
  const auto middle = static_cast<std::int64_t>(50 * scale);
  const std::int64_t half = lower ? middle - units : units - middle;  // y or w, ≥ 0 here
  if (half < 0) return false;
  const auto below = static_cast<Wide>(2 * half - 1);
  const auto above = static_cast<Wide>(2 * half + 1);
  const Wide belowSquared = half == 0 ? 0 : below * below * static_cast<Wide>(n);
  const Wide aboveSquared = above * above * static_cast<Wide>(n);
  if (lower) return belowSquared < squared && squared <= aboveSquared;
  return belowSquared <= squared && squared < aboveSquared;
}

// The bounds with more decimals, told apart by another reckoning than theirs, over toss counts
// of every size and at squares, where the bounds are exact and ties.
TEST(FluctuationBoundsTest, AreTheNearestUnitsWithEveryCountOfDecimals) {
  const std::int64_t counts[] = {5,    17,   100,     255,       256,      257,      1000,      6399,
                                 6400, 6401, 10000000, 99999999, 268435456, 536848900, 536870910, 2147483647};
  for (std::int64_t n : counts) {
    for (int decimals = 1; decimals <= experiment::kMaxDecimals; ++decimals) {
      const IntervalBounds bounds = FluctuationBounds(n, decimals);
      ASSERT_TRUE(IsNearestBound(bounds.lower, true, n, decimals)) << n << " with " << decimals;
      ASSERT_TRUE(IsNearestBound(bounds.upper, false, n, decimals)) << n << " with " << decimals;
    }
  }
}

// What the texts write after n tosses: one decimal while it tells the coins apart, more at
// large counts, where one decimal once gave [50,0 % ; 50,0 %]; never beyond 0 % and 100 %,
// where one toss once gave [-50,0 % ; 150,0 %].
TEST(ReadIntervalTest, TakesTheDecimalsTheCountNeedsWithinZeroAndAHundred) {
  struct Case {
    std::int64_t n;
    int decimals;
    std::int64_t lower, upper;
  };
  const Case cases[] = {
      {1, 1, 0, 1000},
      {2, 1, 0, 1000},
      {3, 1, 0, 1000},
      {4, 1, 0, 1000},
      {100, 1, 400, 600},
      {256, 1, 438, 563},  // 43.75 and 56.25, ties: 112 in 256 is 43.75 % and inside, it reads 43.8
      // 48.75 and 51.25: 3281 in 6400, 51.265625 %, outside, would read 51.3 with one decimal.
      {6400, 2, 4875, 5125},
      {10000000, 5, 4996838, 5003162},
      {536870910, 7, 499956842, 500043158},
  };
  for (const Case& c : cases) {
    const experiment::IntervalReading reading = ReadInterval(c.n);
    EXPECT_EQ(reading.decimals, c.decimals) << c.n;
    EXPECT_EQ(reading.bounds.lower, c.lower) << c.n;
    EXPECT_EQ(reading.bounds.upper, c.upper) << c.n;
  }
}

// Whether every count c from `first` to `last` reads as it is counted: inside the written
// bounds exactly when WithinInterval.
::testing::AssertionResult EveryCountReadsAsCounted(std::int64_t n, const experiment::IntervalReading& reading,
                                                    std::int64_t first, std::int64_t last) {
  for (std::int64_t c = std::max<std::int64_t>(first, 0); c <= std::min(last, n); ++c) {
    const std::int64_t read = PercentIn(c, n, reading.decimals);
    const bool readInside = reading.bounds.lower <= read && read <= reading.bounds.upper;
    if (readInside != WithinInterval(c, n)) {
      return ::testing::AssertionFailure() << c << " in " << n << " reads " << (readInside ? "inside" : "outside");
    }
  }
  return ::testing::AssertionSuccess();
}

// The nearest counts outside the interval, or 0 and n when every count is inside.
std::pair<std::int64_t, std::int64_t> NearestOutside(std::int64_t n) {
  const std::int64_t reach = test_support::IntervalReach(n);
  return {(n - reach + 1) / 2 - 1, (n + reach) / 2 + 1};
}

// Every count of every toss count up to 3000, then the counts about each bound (and the ends)
// of large toss counts: those beside squares, where a count outside comes nearest to a bound,
// and about the largest run. The bounds differ, lie within [0 ; 100], and one decimal fewer
// would not do.
TEST(ReadIntervalTest, ACountInsideReadsInsideAndOneOutsideReadsOutside) {
  std::vector<std::int64_t> counts;
  for (std::int64_t n = 1; n <= 3000; ++n) counts.push_back(n);
  for (std::int64_t root = 100; root <= 46340; root += 97) {
    for (std::int64_t step = -3; step <= 3; ++step) counts.push_back(root * root + step);
  }
  for (std::int64_t n = 536870910 - 2000; n <= 536870910; ++n) counts.push_back(n);
  counts.push_back(2147483647);
  for (std::int64_t n : counts) {
    const experiment::IntervalReading reading = ReadInterval(n);
    SCOPED_TRACE(n);
    ASSERT_LT(reading.bounds.lower, reading.bounds.upper);
    ASSERT_GE(reading.bounds.lower, 0);
    ASSERT_LE(reading.bounds.upper, PercentIn(n, n, reading.decimals));
    const auto [below, above] = NearestOutside(n);
    if (n <= 3000) {
      ASSERT_TRUE(EveryCountReadsAsCounted(n, reading, 0, n));
    } else {
      ASSERT_TRUE(EveryCountReadsAsCounted(n, reading, below - 2, below + 2));
      ASSERT_TRUE(EveryCountReadsAsCounted(n, reading, above - 2, above + 2));
      ASSERT_TRUE(EveryCountReadsAsCounted(n, reading, 0, 1));
      ASSERT_TRUE(EveryCountReadsAsCounted(n, reading, n / 2 - 1, n / 2 + 1));
      ASSERT_TRUE(EveryCountReadsAsCounted(n, reading, n - 1, n));
    }
    if (reading.decimals > 1) {
      // With one decimal fewer the bounds meet, or a nearest count outside reads inside.
      const int fewer = reading.decimals - 1;
      const IntervalBounds exact = FluctuationBounds(n, fewer);
      const experiment::IntervalReading shorter{
          fewer, {std::max<std::int64_t>(exact.lower, 0), std::min(exact.upper, PercentIn(n, n, fewer))}};
      const bool apart = shorter.bounds.lower < shorter.bounds.upper;
      EXPECT_FALSE(apart && EveryCountReadsAsCounted(n, shorter, below, below) &&
                   EveryCountReadsAsCounted(n, shorter, above, above))
          << "one decimal fewer would do";
    }
  }
}

}  // namespace
