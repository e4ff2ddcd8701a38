#pragma once

#include <algorithm>
#include <cstdint>

#include "experiment/run_state.h"
#include "experiment/series_spans.h"
#include "tests/support/reference_run.h"

namespace test_support {

// The spans of the 22 series over tosses first .. last read entry by entry, `entry(s, n)`
// being entry n of series s (the coins, then the upper and the lower bound): the plain account
// that the run's ranges must agree with.
template <class Entry>
experiment::SeriesSpans PlainSpans(Entry&& entry, std::int32_t first, std::int32_t last) {
  experiment::SeriesSpans spans;
  for (int s = 0; s < static_cast<int>(spans.size()); ++s) {
    experiment::SeriesSpan& span = spans[static_cast<std::size_t>(s)];
    span.first = entry(s, first);
    span.last = entry(s, last);
    span.lowest = span.highest = span.first;
    for (std::int32_t n = first + 1; n <= last; ++n) {
      const std::int32_t value = entry(s, n);
      span.lowest = std::min(span.lowest, value);
      span.highest = std::max(span.highest, value);
    }
  }
  return spans;
}

// Read from the run state's series, as the chart reads them.
inline experiment::SeriesSpans PlainSpansOver(const experiment::RunState& run, std::int32_t first,
                                              std::int32_t last) {
  return PlainSpans(
      [&](int s, std::int32_t n) {
        if (s < experiment::kCoins) return run.courbe[static_cast<std::size_t>(s)][n];
        return s == experiment::kUpperBoundSpan ? run.enveloppe_haute[n] : run.enveloppe_basse[n];
      },
      first, last);
}

// Read from an independent account of a run of `reference`'s tosses, the tosses after them
// reading 0.
inline experiment::SeriesSpans PlainSpansOver(const ReferenceRun& reference, std::int32_t first,
                                              std::int32_t last) {
  const auto made = static_cast<std::int32_t>(reference.enveloppe_haute.size()) - 1;
  return PlainSpans(
      [&](int s, std::int32_t n) {
        if (n > made) return 0;
        if (s < experiment::kCoins) return reference.courbe[static_cast<std::size_t>(s)][static_cast<std::size_t>(n)];
        const auto& bound = s == experiment::kUpperBoundSpan ? reference.enveloppe_haute : reference.enveloppe_basse;
        return bound[static_cast<std::size_t>(n)];
      },
      first, last);
}

}  // namespace test_support
