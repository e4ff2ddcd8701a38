#include "experiment/series_spans.h"

#include <algorithm>
#include <cassert>

#include "experiment/ordinate_scale.h"
#include "experiment/toss_arithmetic.h"

namespace experiment {

namespace {

// A bound's span over tosses first .. last, whose entries only fall (the upper bound) or only
// rise (the lower bound) with n: its extremes are its ends.
SeriesSpan BoundSpan(std::int32_t atFirst, std::int32_t atLast) {
  return {std::min(atFirst, atLast), std::max(atFirst, atLast), atFirst, atLast};
}

// The span with the tosses after it, which read 0, added.
void FallToTheAxis(SeriesSpan& span) {
  span.lowest = std::min(span.lowest, 0);
  span.highest = std::max(span.highest, 0);
  span.last = 0;
}

}  // namespace

SeriesSpans SpansOver(const RunState& run, std::int32_t first, std::int32_t last) {
  assert(first >= 1 && first <= last && last <= run.StoredTosses());
  SeriesSpans spans{};  // tosses not made read 0
  const std::int32_t made = std::min(last, run.tosses.Done());
  if (made < first) return spans;

  const PercentSpans coins = run.tosses.SpansOf(first, made);
  for (int k = 0; k < kCoins; ++k) {
    const PercentSpan& coin = coins[k];
    spans[k] = {kPixelsPerPoint * coin.lowest, kPixelsPerPoint * coin.highest, kPixelsPerPoint * coin.first,
                kPixelsPerPoint * coin.last};
  }
  const Interval atFirst = FluctuationInterval(first);
  const Interval atMade = FluctuationInterval(made);
  spans[kUpperBoundSpan] = BoundSpan(Ordinate(atFirst.upper), Ordinate(atMade.upper));
  spans[kLowerBoundSpan] = BoundSpan(Ordinate(atFirst.lower), Ordinate(atMade.lower));
  if (made < last) {
    for (SeriesSpan& span : spans) FallToTheAxis(span);
  }
  return spans;
}

}  // namespace experiment
