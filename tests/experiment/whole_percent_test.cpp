#include "experiment/whole_percent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "experiment/toss_arithmetic.h"

namespace {

using experiment::Ordinate;
using experiment::Percentage;
using experiment::PercentFollower;
using experiment::RoundsToAtLeast;
using experiment::RoundsToAtMost;
using experiment::WholePercent;

constexpr std::int64_t kLongestRun = 536'870'910;

struct Fraction {
  std::int32_t count;
  std::int32_t n;
};

// The point the run's own arithmetic gives: its ordinate is 6 times it.
std::int32_t RunsPoint(const Fraction& f) {
  return Ordinate(Percentage(f.count, f.n)) / 6;
}

// Counts of every kind, up to the longest run: every count of the first tosses, exact halves
// (which go to the even point), the counts on either side of a half, counts near n/2 as a
// run's are, and counts anywhere.
std::vector<Fraction> Fractions() {
  std::vector<Fraction> fractions{{23, 40}, {109, 200}, {1, 8}, {3, 8}, {0, 1}, {1, 1}, {1, 3}, {2, 3}};
  for (std::int32_t n = 1; n <= 300; ++n) {
    for (std::int32_t count = 0; count <= n; ++count) fractions.push_back({count, n});
  }
  // 100·count/n = p + ½ exactly when 200·count = (2p + 1)·n: n = 200·j, count = (2p + 1)·j.
  for (const std::int32_t j : {1, 3, 7, 1000, 77'777, 2'684'354}) {
    for (std::int32_t p = 0; p < 100; ++p) fractions.push_back({(2 * p + 1) * j, 200 * j});
  }
  std::mt19937_64 random(20261216);
  for (int i = 0; i < 60'000; ++i) {
    const auto n = static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(1, kLongestRun)(random));
    // Around a half: the counts just below and above (2p + 1)·n / 200.
    const auto p = static_cast<std::int64_t>(std::uniform_int_distribution<int>(0, 99)(random));
    const std::int64_t belowHalf = (2 * p + 1) * n / 200;
    for (std::int64_t count = belowHalf - 1; count <= belowHalf + 2; ++count) {
      if (count >= 0 && count <= n) fractions.push_back({static_cast<std::int32_t>(count), n});
    }
    const double spread = 3 * std::sqrt(static_cast<double>(n)) / 2;
    const auto nearHalf = static_cast<std::int64_t>(n / 2 + std::normal_distribution<double>(0, spread)(random));
    fractions.push_back({static_cast<std::int32_t>(std::clamp<std::int64_t>(nearHalf, 0, n)), n});
    fractions.push_back({static_cast<std::int32_t>(std::uniform_int_distribution<std::int64_t>(0, n)(random)), n});
  }
  return fractions;
}

TEST(WholePercent, IsThePointOfTheRunsOwnArithmetic) {
  for (const Fraction& f : Fractions()) {
    ASSERT_EQ(WholePercent(f.count, f.n), RunsPoint(f)) << f.count << " in " << f.n;
  }
}

// The two comparisons without a division agree with the rounding, at the point and at its
// neighbours.
TEST(WholePercent, ComparesWithAPointWithoutADivision) {
  for (const Fraction& f : Fractions()) {
    const std::int32_t point = RunsPoint(f);
    for (const std::int32_t p : {point - 1, point, point + 1}) {
      ASSERT_EQ(RoundsToAtLeast(f.count, f.n, p), point >= p) << f.count << " in " << f.n << " vs " << p;
      ASSERT_EQ(RoundsToAtMost(f.count, f.n, p), point <= p) << f.count << " in " << f.n << " vs " << p;
    }
  }
}

// Followed toss after toss from any first guess, through the first tosses where the point
// leaps and later ones where it creeps, the point is the rounding's at every toss.
TEST(PercentFollower, GivesThePointAtEveryToss) {
  std::mt19937 random(7);
  for (const std::int32_t guess : {0, 50, 100}) {
    PercentFollower follower = PercentFollower::Near(guess);
    std::int32_t count = 0;
    for (std::int32_t n = 1; n <= 100'000; ++n) {
      count += static_cast<std::int32_t>(random() & 1u);
      ASSERT_EQ(follower.Follow(count, n), WholePercent(count, n)) << count << " in " << n;
    }
  }
  // Counts that leap about, as from one block to another far away.
  PercentFollower follower;
  for (const Fraction& f : Fractions()) ASSERT_EQ(follower.Follow(f.count, f.n), WholePercent(f.count, f.n));
}

}  // namespace
