#include "experiment/fluctuation.h"

#include <algorithm>
#include <cassert>

namespace experiment {

namespace {

using Wide = unsigned __int128;

// The largest r with r² ≤ v: Newton's steps down from a power of two above the root.
Wide IntegerSqrt(Wide v) {
  if (v < 2) return v;
  int bits = 0;
  for (Wide rest = v; rest != 0; rest >>= 1) ++bits;
  Wide root = Wide{1} << ((bits + 1) / 2);
  for (;;) {
    const Wide next = (root + v / root) / 2;
    if (next >= root) return root;
    root = next;
  }
}

Wide Scale(int decimals) {
  Wide scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  return scale;
}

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

std::int64_t PercentIn(std::int64_t c, std::int64_t n, int decimals) {
  // floor(100·S·c/n + ½), S = 10^decimals
  const Wide twiceN = 2 * static_cast<Wide>(n);
  return static_cast<std::int64_t>((200 * Scale(decimals) * static_cast<Wide>(c) + static_cast<Wide>(n)) / twiceN);
}

// With S = 10^decimals and h = 100·S/√n, the bounds in units are floor(50·S + h + ½) =
// 50·S + floor(h + ½) and floor(50·S − h + ½) = 50·S − ceil(h − ½). For t ≥ 1, t ≤ h + ½ ⇔
// (2t − 1)² · n ≤ 4 · (100·S)²: the largest odd number o whose square times n stays within
// 4 · (100·S)² gives floor(h + ½) = (o + 1)/2, and ceil(h − ½) is the same but on a tie,
// o² · n = 4 · (100·S)², where it is one less.
IntervalBounds FluctuationBounds(std::int64_t n, int decimals) {
  const Wide scale = Scale(decimals);
  const Wide squared = 4 * (100 * scale) * (100 * scale);
  const auto root = static_cast<std::int64_t>(IntegerSqrt(squared / static_cast<Wide>(n)));
  const std::int64_t odd = root % 2 != 0 ? root : root - 1;
  const std::int64_t roundedUp = (odd + 1) / 2;
  const bool tie = odd > 0 && static_cast<Wide>(odd) * static_cast<Wide>(odd) * static_cast<Wide>(n) == squared;
  const auto middle = static_cast<std::int64_t>(50 * scale);
  return {middle - (tie ? roundedUp - 1 : roundedUp), middle + roundedUp};
}

// Counts c lie inside when |2c − n| ≤ 2√n, that is |2c − n| ≤ m = floor(2√n): from
// ceil((n − m)/2) to floor((n + m)/2). The rounding keeps order, so a count inside reads inside
// and only the nearest count outside on each side needs looking at: it reads outside once the
// decimals part it from the bound.
IntervalReading ReadInterval(std::int64_t n) {
  const auto reach = static_cast<std::int64_t>(IntegerSqrt(4 * static_cast<Wide>(n)));
  const std::int64_t lowestInside = (n - reach + 1) / 2;
  const std::int64_t highestInside = std::min(n, (n + reach) / 2);
  IntervalReading reading;
  for (int decimals = 1; decimals <= kMaxDecimals; ++decimals) {
    const IntervalBounds exact = FluctuationBounds(n, decimals);
    const IntervalBounds bounds{std::max<std::int64_t>(exact.lower, 0),
                                std::min(exact.upper, PercentIn(1, 1, decimals))};
    reading = {decimals, bounds};
    if (bounds.lower >= bounds.upper) continue;
    if (lowestInside > 0 && PercentIn(lowestInside - 1, n, decimals) >= bounds.lower) continue;
    if (highestInside < n && PercentIn(highestInside + 1, n, decimals) <= bounds.upper) continue;
    break;
  }
  return reading;
}

}  // namespace experiment
