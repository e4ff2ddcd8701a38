#pragma once

#include <cstdint>

namespace chart {

// The chart's vertical scale, defined here once: an ordinate is a height in pixels above the
// chart's bottom edge, so many pixels per percentage point that 0 % lies on the bottom edge and
// 100 % on the top edge. The chart's height, its grid and its "50%" line follow from it, and the
// experiment stores its percentages as ordinates of this scale.
inline constexpr std::int32_t kPixelsPerPoint = 6;
inline constexpr std::int32_t kFullScalePoints = 100;
inline constexpr std::int32_t kChartHeight = kPixelsPerPoint * kFullScalePoints;  // 600

// A grid line every 10 points, 90 % down to 10 %.
inline constexpr std::int32_t kGridStepPoints = 10;
inline constexpr std::int32_t kGridSpacing = kPixelsPerPoint * kGridStepPoints;     // 60
inline constexpr std::int32_t kGridLines = kFullScalePoints / kGridStepPoints - 1;  // 9
static_assert(kGridSpacing * (kGridLines + 1) == kChartHeight, "the grid divides the chart evenly");

}  // namespace chart
