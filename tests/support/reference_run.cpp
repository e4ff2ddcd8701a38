/*
 * Computes a run's expected series with integer arithmetic only. SimulateRun steps the generator
 * by hand, keeps each coin's running count, and stores six times RoundedPercent of each count and
 * six times 50 ± RoundedHalfWidth for the envelopes. FirstSeedWhere calls SimulateRun for states
 * 0, 1, 2, … until the predicate accepts a run.
 */
#include "tests/support/reference_run.h"

namespace test_support {

// Splits 100·count by n into quotient and rest: for 3 of 8, 300 = 37·8 + 4, twice the rest equals
// n, 37 is odd, so 38; for 1 of 8, 12 stays.
std::int64_t RoundedPercent(std::int64_t count, std::int64_t n) {
  const std::int64_t scaled = 100 * count;
  std::int64_t quotient = scaled / n;
  const std::int64_t twiceRest = 2 * (scaled % n);
  if (twiceRest > n || (twiceRest == n && quotient % 2 != 0)) ++quotient;
  return quotient;
}

std::int64_t RoundedHalfWidth(std::int64_t n) {
  // 100 ÷ √n ≤ d + ½  ⇔  40000 ≤ (2d + 1)² · n. The smallest such d is the rounding, unless
  // 100 ÷ √n is exactly d + ½.
  std::int64_t d = 0;
  while ((2 * d + 1) * (2 * d + 1) * n < 40000) ++d;
  // Example: for n = 64, 100 ÷ 8 = 12.5, and the loop stops at d = 12 with (25)² · 64 = 40000
  // exactly; 12 is even, so it stays.
  if ((2 * d + 1) * (2 * d + 1) * n == 40000 && d % 2 != 0) ++d;
  return d;
}

// The largest r with r² ≤ 4n: for n = 2, 2² = 4 ≤ 8 but 3² = 9 > 8, so 2.
std::int64_t IntervalReach(std::int64_t n) {
  std::int64_t reach = 0;
  while ((reach + 1) * (reach + 1) <= 4 * n) ++reach;
  return reach;
}

ReferenceRun SimulateRun(std::uint32_t seed, std::int32_t tosses) {
  ReferenceRun run;
  const auto length = static_cast<std::size_t>(tosses) + 1;
  for (auto& coin : run.courbe) coin.assign(length, 0);
  run.enveloppe_haute.assign(length, 0);
  run.enveloppe_basse.assign(length, 0);
  run.piles.assign(length, 0);
  for (auto& coin : run.counts) coin.assign(length, 0);

  std::array<std::int64_t, experiment::kCoins> counts{};
  for (std::int32_t n = 1; n <= tosses; ++n) {
    for (int coin = 0; coin < experiment::kCoins; ++coin) {
      // Each coin takes its own step, so coin 1 of toss n reads the state after 20·(n−1) + 1
      // steps.
      seed = seed * 134775813u + 1u;
      const bool one = (seed >> 31) != 0;
      if (coin == 0) {
        run.coin1Pile.push_back(!one);
        if (!one) ++counts[0];
      } else if (one) {
        ++counts[coin];
      }
    }
    run.piles[n] = static_cast<std::int32_t>(counts[0]);
    for (int coin = 0; coin < experiment::kCoins; ++coin) {
      run.counts[coin][n] = static_cast<std::int32_t>(counts[coin]);
      run.courbe[coin][n] = static_cast<std::int32_t>(6 * RoundedPercent(counts[coin], n));
    }
    const std::int64_t halfWidth = RoundedHalfWidth(n);
    run.enveloppe_haute[n] = static_cast<std::int32_t>(6 * (50 + halfWidth));
    run.enveloppe_basse[n] = static_cast<std::int32_t>(6 * (50 - halfWidth));
  }
  run.seedAfter = seed;
  return run;
}

std::uint32_t FirstSeedWhere(std::int32_t tosses, const std::function<bool(const ReferenceRun&)>& wanted) {
  std::uint32_t seed = 0;
  while (!wanted(SimulateRun(seed, tosses))) ++seed;
  return seed;
}

}  // namespace test_support
