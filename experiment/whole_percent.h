#pragma once

#include <cstdint>

namespace experiment {

// A count's percentage of n tosses rounded to a whole point, worked out in integers: the
// point a coin's ordinate stands for (its ordinate is kPixelsPerPoint times it). Equal to the
// rounding of Percentage(count, n), a tie going to the even neighbour, for 0 ≤ count ≤ n
// < 2^29.
std::int32_t WholePercent(std::int64_t count, std::int64_t n);

// Whether count out of n rounds to `percent` or more, without a division.
constexpr bool RoundsToAtLeast(std::int64_t count, std::int64_t n, std::int32_t percent) {
  // 100·count/n ≥ percent − ½, a tie going to an even percent.
  const std::int64_t twice = 200 * count;
  const std::int64_t edge = (2 * std::int64_t{percent} - 1) * n;
  return twice > edge || (twice == edge && percent % 2 == 0);
}

// Whether count out of n rounds to `percent` or less, without a division.
constexpr bool RoundsToAtMost(std::int64_t count, std::int64_t n, std::int32_t percent) {
  const std::int64_t twice = 200 * count;
  const std::int64_t edge = (2 * std::int64_t{percent} + 1) * n;
  return twice < edge || (twice == edge && percent % 2 == 0);
}

// A coin's whole percentage followed toss after toss: it changes by a point or so at a time,
// so each toss costs two products, not a division.
class PercentFollower {
 public:
  PercentFollower() = default;
  // A follower whose first percentage lies near `percent`: the first Follow finds its own.
  static PercentFollower Near(std::int32_t percent) {
    PercentFollower follower;
    follower.percent_ = percent;
    return follower;
  }

  // The whole percentage of `count` out of `n`.
  std::int32_t Follow(std::int64_t count, std::int64_t n) {
    while (!RoundsToAtLeast(count, n, percent_)) --percent_;
    while (!RoundsToAtMost(count, n, percent_)) ++percent_;
    return percent_;
  }

 private:
  std::int32_t percent_ = 0;
};

}  // namespace experiment
