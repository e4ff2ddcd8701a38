#include "experiment/block_ranges.h"

#include <algorithm>
#include <array>
#include <span>

#include "experiment/coin_walks.h"
#include "experiment/whole_percent.h"

namespace experiment {

namespace {

// The coins of a block whose percentage may move over some of its tosses.
struct UnsureCoins {
  std::array<int, kCoins> coins{};
  int count = 0;
};

// How far a block's walks reach from a coin's percentage after the toss before the block
// once the coin is seen to move: a point or two at most, but in the first blocks of a run.
constexpr std::int32_t kMovingReach = 2;

// Whether every percentage of a coin over some tosses is at least q, the lowest of
// 200·count − (2q − 1)·n over them being `lowest`; at most q, the highest of
// 200·count − (2q + 1)·n being `highest`. A tie goes to an even q (RoundsToAtLeast,
// RoundsToAtMost).
bool AllAtLeast(std::int64_t lowest, std::int32_t q) {
  return lowest > 0 || (lowest == 0 && q % 2 == 0);
}
bool AllAtMost(std::int64_t highest, std::int32_t q) {
  return highest < 0 || (highest == 0 && q % 2 == 0);
}

// Of the `unsure` coins, those whose percentages over tosses first .. last, drawn from `before`,
// stay within `reach` points of the one after toss first − 1: their ranges set, they leave
// `unsure`. For each percentage q within reach, the coin's walks against the lines of slopes
// 2q − 1 and 2q + 1 from where these stood after toss first − 1, drawn in vector lanes, tell
// whether every percentage is at least q and whether every one is at most q: the highest q of
// the first kind is the lowest percentage, unless the next one up is beyond reach, and the
// lowest of the second kind the highest.
void SettleCoins(const TossState& before, std::int32_t first, std::int32_t last, std::int32_t reach,
                 UnsureCoins& unsure, CoinRanges& ranges) {
  if (first == 1) return;
  const std::int64_t n = first - 1;
  std::array<CoinWalk, kCoins * (2 * kMovingReach + 1)> walks{};
  std::size_t walked = 0;
  for (int i = 0; i < unsure.count; ++i) {
    const int k = unsure.coins[i];
    const std::int32_t percent = WholePercent(CountOf(k, before.ones[k], first - 1), n);
    for (std::int32_t q = std::max(percent - reach, 0); q <= std::min(percent + reach, 100); ++q) {
      walks[walked++] = {k, 2 * q - 1, 2 * q + 1};
    }
  }
  WalkCoins(before.seed, last - first + 1, std::span(walks.data(), walked));
  const int count = unsure.count;
  unsure.count = 0;
  const CoinWalk* walk = walks.data();
  for (int i = 0; i < count; ++i) {
    const int k = unsure.coins[i];
    const std::int64_t counted = 200 * std::int64_t{CountOf(k, before.ones[k], first - 1)};
    const std::int32_t lowestWalked = (walk->lowSlope + 1) / 2;
    std::int32_t highestWalked = lowestWalked;
    std::int32_t atLeast = -1;
    std::int32_t atMost = 101;
    for (; walk != walks.data() + walked && walk->coin == k; ++walk) {
      const std::int32_t q = (walk->lowSlope + 1) / 2;
      highestWalked = q;
      if (AllAtLeast(counted - walk->lowSlope * n + walk->lowest, q)) atLeast = q;
      if (atMost > 100 && AllAtMost(counted - walk->highSlope * n + walk->highest, q)) atMost = q;
    }
    const bool lowestFound = atLeast >= 0 && (atLeast < highestWalked || atLeast == 100 || atLeast == atMost);
    const bool highestFound = atMost <= 100 && (atMost > lowestWalked || atMost == 0 || atLeast == atMost);
    if (lowestFound && highestFound) {
      ranges.lowest[k] = static_cast<std::uint8_t>(atLeast);
      ranges.highest[k] = static_cast<std::uint8_t>(atMost);
    } else {
      unsure.coins[unsure.count++] = k;
    }
  }
}

// The `unsure` coins' draws made again over tosses first .. last from `before`, and their
// percentages followed toss by toss into their ranges.
void FollowCoins(const TossState& before, std::int32_t first, std::int32_t last, const UnsureCoins& unsure,
                 CoinRanges& ranges) {
  std::array<std::int32_t, kCoins> counts{};
  std::array<PercentFollower, kCoins> followers{};
  for (int i = 0; i < unsure.count; ++i) {
    const int k = unsure.coins[i];
    counts[i] = CountOf(k, before.ones[k], first - 1);
    followers[i] = PercentFollower::Near(ranges.highest[k]);
    ranges.lowest[k] = UINT8_MAX;
    ranges.highest[k] = 0;
  }
  std::uint32_t seed = before.seed;
  for (std::int32_t n = first; n <= last; ++n) {
    for (int i = 0; i < unsure.count; ++i) {
      const int k = unsure.coins[i];
      const std::int32_t one = static_cast<std::int32_t>(kTossJumps.Draw(k, seed));
      counts[i] += k == 0 ? 1 - one : one;
      const std::int32_t percent = followers[i].Follow(counts[i], n);
      ranges.Merge(k, percent, percent);
    }
    seed = kTossJumps.After(seed);
  }
}

}  // namespace

CoinRanges RangesOver(const TossState& before, std::int32_t first, std::int32_t last, const CoinCounts& after,
                      const CoinRanges* near) {
  // A count never falls, so over these tosses a coin's count ÷ n lies between its count
  // before them ÷ last and its count after them ÷ first: where both round alike, so does
  // every toss between. Most often the percentage is the one the tosses before left, which two
  // products confirm. The other coins most often keep their percentage all the same, or move
  // by a point or two, which their walks show; only those left have their draws made again,
  // toss by toss.
  CoinRanges ranges;
  UnsureCoins unsure;
  for (int k = 0; k < kCoins; ++k) {
    const std::int32_t lowCount = CountOf(k, before.ones[k], first - 1);
    const std::int32_t highCount = CountOf(k, after[k], last);
    std::int32_t high = near != nullptr ? near->highest[k] : 0;
    if (near == nullptr || !RoundsToAtMost(highCount, first, high)) high = WholePercent(highCount, first);
    ranges.lowest[k] = ranges.highest[k] = static_cast<std::uint8_t>(high);
    if (!RoundsToAtLeast(lowCount, last, high)) unsure.coins[unsure.count++] = k;
  }
  if (unsure.count > 0) SettleCoins(before, first, last, 0, unsure, ranges);
  if (unsure.count > 0) SettleCoins(before, first, last, kMovingReach, unsure, ranges);
  if (unsure.count > 0) FollowCoins(before, first, last, unsure, ranges);
  return ranges;
}

}  // namespace experiment
