#pragma once

#include <cstdint>

#include "experiment/series_view.h"
#include "platform/view/surface.h"

namespace chart {

// The chart area's size as read back after a resize.
struct Extent {
  std::int64_t W = 0;
  std::int64_t H = 0;
};

// Sets the width (clamped as the window applies it) and then the chart height, and reads both
// back.
Extent Resize(platform::TSurface& area, std::int64_t width);

// Where the "50%" text goes on a chart H pixels high: half way down, a half going to the even
// neighbour.
std::int32_t Milieu(std::int64_t H);

// Axes and the "100%", "0%" and "50%" texts, "50%" at Milieu(H).
void FrameStep(platform::TCanvas& canvas, Extent extent);

// One curve through entries 1 to `points` of `series`, from the corner of the axes. Only the
// entries the series really holds are drawn, and only the segments that meet the canvas's
// clip rectangle: the pixels are those of drawing every segment.
void CurveStep(platform::TCanvas& canvas, const experiment::SeriesView& series, std::int32_t points,
               platform::TColor colour, std::int64_t H);

// Nine thin horizontal lines, from x = 0 to `largeur`.
void GridStep(platform::TCanvas& canvas, std::int64_t largeur);

}  // namespace chart
