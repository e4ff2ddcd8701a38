#pragma once

#include <array>
#include <cstdint>

#include "experiment/run_state.h"

namespace experiment {

// What one of the run's 22 series shows over a range of tosses, for a view that puts many
// tosses in one column of pixels: its lowest and highest entries over the range, and its
// entries at the range's first and last tosses (where it joins the neighbouring columns).
struct SeriesSpan {
  std::int32_t lowest = 0;
  std::int32_t highest = 0;
  std::int32_t first = 0;
  std::int32_t last = 0;

  friend bool operator==(const SeriesSpan&, const SeriesSpan&) = default;
};

// The spans of all 22 series: [k] is courbe[k] for k < kCoins, then the interval's bounds.
inline constexpr int kUpperBoundSpan = kCoins;      // enveloppe_haute
inline constexpr int kLowerBoundSpan = kCoins + 1;  // enveloppe_basse
using SeriesSpans = std::array<SeriesSpan, kCoins + 2>;

// The spans over tosses first .. last, 1 ≤ first ≤ last ≤ run.StoredTosses(), entries read as
// the series read them: a toss the run did not make reads 0.
SeriesSpans SpansOver(const RunState& run, std::int32_t first, std::int32_t last);

}  // namespace experiment
