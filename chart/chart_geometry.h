#pragma once

#include <cstdint>

#include "chart/chart_scale.h"

namespace chart {

// The chart area is kChartHeight pixels high; an ordinate v (a height above the bottom edge) is
// drawn at y = H - v, toss k at x = 10·k, and every curve starts from the corner of the axes.
inline constexpr int kPixelsPerToss = 10;
inline constexpr int kAxisX = 5;
inline constexpr int kCurvePenWidth = 3;
inline constexpr int kAxisPenWidth = 4;

inline std::int64_t TossX(std::int64_t k) {
  return kPixelsPerToss * k;
}

}  // namespace chart
