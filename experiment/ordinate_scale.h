#pragma once

#include <cstdint>

namespace experiment {

// The scale of the ordinates a run stores, defined here once: an ordinate is a height in pixels
// above the chart's bottom edge, so many pixels per percentage point that 0 % lies on the bottom
// edge and 100 % on the top edge. The chart's height, its grid and its "50%" line follow from it.
inline constexpr std::int32_t kPixelsPerPoint = 6;
inline constexpr std::int32_t kFullScalePoints = 100;
inline constexpr std::int32_t kFullScaleOrdinate = kPixelsPerPoint * kFullScalePoints;  // 600

}  // namespace experiment
