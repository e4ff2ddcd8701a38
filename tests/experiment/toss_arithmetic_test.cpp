/*
 * Checks the arithmetic behind one coin's percentage and the fluctuation interval.
 * Percentage(count, n) gives a double, Ordinate turns it into a series entry of six per rounded
 * percent, and BarWidth into a bar of two per rounded percent. Each is checked against known
 * answers and against exact rounding of the fraction for every small count. FluctuationInterval(n)
 * is checked at table entries, at two tosses, at the largest count tested and for every n up to
 * 50,000. Texts go through platform::FloatToStr, whose optional second argument sets the decimal
 * separator.
 */
#include "experiment/toss_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/runtime/number_text.h"
#include "tests/support/known_answers.h"
#include "tests/support/reference_run.h"

namespace {

using experiment::BarWidth;
using experiment::FluctuationInterval;
using experiment::Ordinate;
using experiment::Percentage;
using experiment::Total;

using test_support::known::CoinOneCount;

// Each case fixes a count of piles, the toss count, the exact percentage, the series entry and the
// bar width that must come from them.
class TossPercentage : public testing::TestWithParam<CoinOneCount> {};

// Exact halves must stay exact halves so that they round to the even neighbour.
TEST_P(TossPercentage, IsExactAndRoundsHalvesToEven) {
  const CoinOneCount& c = GetParam();
  const double percentage = Percentage(c.piles, c.tosses);
  EXPECT_EQ(percentage, c.percentage);
  EXPECT_EQ(Ordinate(percentage), c.entry);
  EXPECT_EQ(BarWidth(percentage), c.bar);
}

INSTANTIATE_TEST_SUITE_P(Halves, TossPercentage, testing::ValuesIn(test_support::known::kExactHalves));
// One toss: a pile gives 100 %, entry 6 × 100 = 600 and bar 2 × 100 = 200; no pile gives 0 in all
// three.
INSTANTIATE_TEST_SUITE_P(OneToss, TossPercentage,
                         testing::Values(CoinOneCount{1, 1, 100, "100", 600, 200},
                                         CoinOneCount{0, 1, 0, "0", 0, 0}));

// Every count of every toss up to 400 rounds like the exact fraction 100·count/n.
TEST(TossPercentage, RoundsLikeTheExactFractionForEveryCount) {
  // n starts at 1 because the percentage divides by the toss count, and count runs from 0 to n so
  // both 0 % and 100 % are covered. Example: 1 in 8 is exactly 12.5, a half, which rounds to the
  // even 12, giving entry 72 and bar 24.
  for (std::int32_t n = 1; n <= 400; ++n) {
    for (std::int32_t count = 0; count <= n; ++count) {
      const std::int64_t rounded = test_support::RoundedPercent(count, n);
      const double percentage = Percentage(count, n);
      ASSERT_EQ(Ordinate(percentage), 6 * rounded) << count << " in " << n;
      ASSERT_EQ(BarWidth(percentage), 2 * rounded) << count << " in " << n;
    }
  }
}

// The percentage texts of two complementary counts and their total.
TEST(TossPercentage, ThirdsAreShownWithFifteenDigitsAndTotalAHundred) {
  // FloatToStr shows fifteen significant digits, so a third ends in 3 while two thirds round up to
  // a final 7; the "," argument only replaces the decimal point.
  EXPECT_EQ(platform::FloatToStr(Percentage(1, 3)), "33.3333333333333");
  EXPECT_EQ(platform::FloatToStr(Percentage(2, 3)), "66.6666666666667");
  EXPECT_EQ(platform::FloatToStr(Percentage(1, 3), ","), "33,3333333333333");
  EXPECT_EQ(platform::FloatToStr(Percentage(2, 3), ","), "66,6666666666667");
  // The two complementary percentages must add up to exactly 100.0 as a double, not just print as
  // "100".
  EXPECT_EQ(platform::FloatToStr(Total(Percentage(1, 3), Percentage(2, 3))), "100");
  EXPECT_EQ(Total(Percentage(1, 3), Percentage(2, 3)), 100.0);
}

// The largest toss count whose series can be stored (2^29 entries): values worked out exactly,
// the same on every processor.
TEST(TossPercentage, AtTheLargestTossCount) {
  // 2^29 − 1 = 536,870,911 tosses; the hexadecimal literals fix every bit of the expected doubles,
  // so a result off by one unit in the last place fails.
  constexpr std::int32_t kLargest = (1 << 29) - 1;
  EXPECT_EQ(Percentage(1, kLargest), 0x1.9000000c8p-23);
  EXPECT_EQ(Percentage(1 << 28, kLargest), 0x1.9000000c8p+5);
  EXPECT_EQ(Percentage(kLargest - 1, kLargest), 0x1.8ffffff38p+6);
  EXPECT_EQ(Percentage(kLargest, kLargest), 100.0);
  const experiment::Interval interval = FluctuationInterval(kLargest);
  EXPECT_EQ(interval.upper, 0x1.9008d6bde02d1p+5);
  EXPECT_EQ(interval.lower, 0x1.8ff729421fd2fp+5);
}

TEST(TossPercentage, PileAndFaceAlwaysTotalAHundred) {
  for (std::int32_t n = 1; n <= 400; ++n) {
    for (std::int32_t piles = 0; piles <= n; ++piles) {
      ASSERT_EQ(platform::FloatToStr(Total(Percentage(piles, n), Percentage(n - piles, n))), "100")
          << piles << " in " << n;
    }
  }
}

// --- Fluctuation interval ------------------------------------------------------------------

class Interval : public testing::TestWithParam<test_support::known::Envelope> {};

TEST_P(Interval, BoundsAndTheirOrdinates) {
  const test_support::known::Envelope& e = GetParam();
  const experiment::Interval interval = FluctuationInterval(e.n);
  // A NaN upper bound in the table means only the ordinates are known for that count, so the exact
  // doubles are compared only where the table gives them.
  if (!std::isnan(e.upper)) {
    EXPECT_EQ(interval.upper, e.upper);
    EXPECT_EQ(interval.lower, e.lower);
  }
  EXPECT_EQ(Ordinate(interval.upper), e.upperEntry);
  EXPECT_EQ(Ordinate(interval.lower), e.lowerEntry);
}

// Each case is named after its toss count, for example N64.
INSTANTIATE_TEST_SUITE_P(Tosses, Interval, testing::ValuesIn(test_support::known::kEnvelopes),
                         [](const auto& info) { return "N" + std::to_string(info.param.n); });

// The interval is 50 ± 100/√n percent; at two tosses the half width is about 70.71, so the lower
// bound falls below zero, near −20.71.
TEST(Interval, TwoTossesIsFiftyPlusOrMinusSeventyPointSevenOne) {
  const experiment::Interval interval = FluctuationInterval(2);
  EXPECT_NEAR(interval.upper, 50 + 100 / std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(interval.lower, 50 - 100 / std::sqrt(2.0), 1e-12);
}

// Every toss count up to 50000 (ties at 64, 1600 and 40000) rounds like the exact bounds.
TEST(Interval, OrdinatesRoundLikeTheExactBoundsForEveryTossCount) {
  // The half width 100/√n is exactly 12.5, 2.5 and 0.5 at 64, 1600 and 40000, the ties named
  // above; each ordinate must be six times the rounded bound, e.g. 6 × (50 + 12) = 372 at 64 if
  // the half rounds to even.
  for (std::int32_t n = 1; n <= 50000; ++n) {
    const std::int64_t halfWidth = test_support::RoundedHalfWidth(n);
    const experiment::Interval interval = FluctuationInterval(n);
    ASSERT_EQ(Ordinate(interval.upper), 6 * (50 + halfWidth)) << n;
    ASSERT_EQ(Ordinate(interval.lower), 6 * (50 - halfWidth)) << n;
  }
}

}  // namespace
