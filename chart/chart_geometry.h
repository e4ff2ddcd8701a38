#pragma once

#include <cstdint>

#include "experiment/ordinate_scale.h"

namespace chart {

// The chart area is kChartHeight pixels high, the whole scale of the ordinates; an ordinate v
// (a height above the bottom edge) is drawn at y = H - v, toss k at x = 10·k, and every curve
// starts from the corner of the axes.
inline constexpr std::int32_t kChartHeight = experiment::kFullScaleOrdinate;  // 600
inline constexpr int kPixelsPerToss = 10;
inline constexpr int kAxisX = 5;
inline constexpr int kCurvePenWidth = 3;
inline constexpr int kAxisPenWidth = 4;

// A grid line every 10 points, 90 % down to 10 %.
inline constexpr std::int32_t kGridStepPoints = 10;
inline constexpr std::int32_t kGridSpacing = experiment::kPixelsPerPoint * kGridStepPoints;     // 60
inline constexpr std::int32_t kGridLines = experiment::kFullScalePoints / kGridStepPoints - 1;  // 9
static_assert(kGridSpacing * (kGridLines + 1) == kChartHeight, "the grid divides the chart evenly");

inline std::int64_t TossX(std::int64_t k) {
  return kPixelsPerToss * k;
}

}  // namespace chart
