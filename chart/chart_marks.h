#pragma once

#include <cstdint>

namespace chart {

// What the chart's passes leave in the window's run state for the next pass, beside the curves.
// The run state derives from it, so that these stay fields of the run state.
struct ChartMarks {
  // Where the "50%" text was last drawn: written by the frame step of every pass.
  std::int32_t milieu = 0;
  // Chart width as the last repaint set it: the right end of the repaint's grid lines.
  std::int32_t largeur = 0;
};

}  // namespace chart
