#include "experiment/fluctuation.h"

#include <cassert>
#include <cmath>

namespace experiment {

namespace {

// The largest r with r² ≤ v, v ≥ 0.
std::int64_t IntegerSqrt(std::int64_t v) {
  auto r = static_cast<std::int64_t>(std::sqrt(static_cast<double>(v)));
  while (r * r > v) --r;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// The half-width 100/√n in tenths is 1000/√n, and (1000/√n)² · n = kSquaredHalfWidth.
constexpr std::int64_t kSquaredHalfWidth = 1000 * 1000;

}  // namespace

bool WithinInterval(std::int64_t c, std::int64_t n) {
  const std::int64_t gap = 2 * c - n;
  return gap * gap <= 4 * n;
}

PileCounts CoinCountsAfter(const TossRecord& record, std::int32_t n) {
  assert(n >= 1 && n <= record.Done());
  PileCounts counts = record.Latest();
  if (n < record.Done()) {
    for (int coin = 0; coin < kCoins; ++coin) counts[coin] = record.OnesAfter(coin, n);
  }
  // Coin 1's draw of 1 is its FACE.
  counts[0] = n - counts[0];
  return counts;
}

int CoinsWithin(const PileCounts& counts, std::int32_t n) {
  int within = 0;
  for (std::int32_t c : counts) within += WithinInterval(c, n) ? 1 : 0;
  return within;
}

std::int64_t PercentTenths(std::int64_t c, std::int64_t n) {
  // floor(1000·c/n + ½)
  return (2000 * c + n) / (2 * n);
}

// With h = 1000/√n, the bounds in tenths are floor(500 + h + ½) = 500 + floor(h + ½) and
// floor(500 − h + ½) = 500 − ceil(h − ½). For t ≥ 1, t ≤ h + ½ ⇔ (2t − 1)² · n ≤ 4 · 1000²: the
// largest odd number o whose square times n stays within 4 · 1000² gives floor(h + ½) = (o + 1)/2,
// and ceil(h − ½) is the same but on a tie, o² · n = 4 · 1000², where it is one less.
IntervalTenths FluctuationTenths(std::int64_t n) {
  const std::int64_t root = IntegerSqrt(4 * kSquaredHalfWidth / n);
  const std::int64_t odd = root % 2 != 0 ? root : root - 1;
  const std::int64_t roundedUp = (odd + 1) / 2;
  const bool tie = odd > 0 && odd * odd * n == 4 * kSquaredHalfWidth;
  return {500 - (tie ? roundedUp - 1 : roundedUp), 500 + roundedUp};
}

}  // namespace experiment
