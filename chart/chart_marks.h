#pragma once

#include <cstdint>

namespace chart {

// What the chart's passes leave in the window's run state for the next pass, beside the curves.
// The run state derives from it, so that these stay fields of the run state.
struct ChartMarks {
  // Where the "50%" text was last drawn: written by the frame step of every pass.
  std::int32_t milieu = 0;
  // Chart width as the last repaint set it: the right end of the repaint's grid lines. It is
  // 64-bit, as the chart's width is: 10 pixels a toss reach beyond 2^31 past 214,748,364 tosses.
  std::int64_t largeur = 0;
};

}  // namespace chart
