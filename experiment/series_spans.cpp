#include "experiment/series_spans.h"

#include <algorithm>
#include <cassert>

namespace experiment {

namespace {

SeriesSpan SpanOf(const SeriesView& series, std::int32_t first, std::int32_t last) {
  SeriesSpan span;
  span.first = series[first];
  span.last = series[last];
  span.lowest = span.first;
  span.highest = span.first;
  for (std::int32_t n = first + 1; n <= last; ++n) {
    const std::int32_t entry = series[n];
    span.lowest = std::min(span.lowest, entry);
    span.highest = std::max(span.highest, entry);
  }
  return span;
}

}  // namespace

SeriesSpans SpansOver(const RunState& run, std::int32_t first, std::int32_t last) {
  assert(first >= 1 && first <= last && last <= run.StoredTosses());
  SeriesSpans spans;
  for (std::size_t k = 0; k < run.courbe.size(); ++k) spans[k] = SpanOf(run.courbe[k], first, last);
  spans[kUpperBoundSpan] = SpanOf(run.enveloppe_haute, first, last);
  spans[kLowerBoundSpan] = SpanOf(run.enveloppe_basse, first, last);
  return spans;
}

}  // namespace experiment
