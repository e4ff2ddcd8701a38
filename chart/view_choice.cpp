/*
 * Turns the chosen view into a chart width and a toss scale, and moves between views on a zoom.
 * Zoom reads the toss under the anchor in the present scale and picks a width between the visible
 * width and the largest zoom. It then sets the view and zoom_, reads the width back through Width
 * and puts that toss back under the anchor.
 */
#include "chart/view_choice.h"

#include <algorithm>

#include "chart/chart_geometry.h"
#include "platform/runtime/arithmetic.h"

namespace chart {

std::int64_t LargestZoomWidth(std::int32_t N) {
  return TossX(std::max(N, 1)) + TossScale::kEndMargin;
}

void ChartViewChoice::SetLogarithmic(bool on) {
  logarithmic_ = on;
  if (on && view_ == Kind::RealSize) view_ = Kind::Overview;
}

std::int64_t ChartViewChoice::Width(std::int32_t N, std::int64_t visibleWidth) const {
  switch (view_) {
    case Kind::RealSize: return TossX(N);
    case Kind::Overview: return visibleWidth;
    case Kind::Zoomed: {
      // widest is never below the visible width, so the clamp's bounds stay in order when the
      // window is wider than the largest zoom.
      const std::int64_t widest = std::max(visibleWidth, LargestZoomWidth(N));
      const double asked = static_cast<double>(visibleWidth) * zoom_;
      if (asked >= static_cast<double>(widest)) return widest;
      return std::clamp(platform::Round(asked), visibleWidth, widest);
    }
  }
  return visibleWidth;
}

TossScale ChartViewChoice::Scale(std::int32_t N, std::int64_t width) const {
  if (view_ == Kind::RealSize) return TossScale::RealSize();
  return logarithmic_ ? TossScale::Logarithmic(N, width) : TossScale::Linear(N, width);
}

ChartViewChoice::Place ChartViewChoice::Zoom(double factor, const Sight& sight, std::int64_t anchor) {
  // A factor that is not above zero, NaN included, or a zoom with no room left keeps the place as
  // it is.
  if (!(factor > 0) || (factor > 1 && !CanZoomIn(sight.N, sight.visibleWidth)) ||
      (factor < 1 && !CanZoomOut(sight.N, sight.visibleWidth))) {
    return {sight.width, sight.left};
  }
  const double toss = Scale(sight.N, sight.width).TossAt(static_cast<double>(sight.left + anchor));
  const std::int64_t widest = std::max(sight.visibleWidth, LargestZoomWidth(sight.N));
  const double asked = static_cast<double>(sight.width) * factor;
  const std::int64_t width =
      asked >= static_cast<double>(widest) ? widest : std::clamp(platform::Round(asked), sight.visibleWidth, widest);
  if (width <= sight.visibleWidth) {
    view_ = Kind::Overview;
  } else {
    view_ = Kind::Zoomed;
    // Kept as a ratio to the visible width, which Width multiplies back. A visible width of zero
    // is divided as 1.
    zoom_ = static_cast<double>(width) / static_cast<double>(std::max<std::int64_t>(sight.visibleWidth, 1));
  }
  const std::int64_t shownWidth = Width(sight.N, sight.visibleWidth);
  const double x = Scale(sight.N, shownWidth).XAt(toss);
  // For example, anchor 300 over a toss that now lies at x = 1500 of a 2400-pixel chart seen 600
  // wide gives left 1200, within 0 .. 1800.
  const std::int64_t left =
      std::clamp<std::int64_t>(platform::Round(x) - anchor, 0, std::max<std::int64_t>(0, shownWidth - sight.visibleWidth));
  return {shownWidth, left};
}

bool ChartViewChoice::CanZoomIn(std::int32_t N, std::int64_t visibleWidth) const {
  return view_ != Kind::RealSize && N >= 1 && Width(N, visibleWidth) < std::max(visibleWidth, LargestZoomWidth(N));
}

bool ChartViewChoice::CanZoomOut(std::int32_t N, std::int64_t visibleWidth) const {
  return view_ != Kind::Overview && N >= 1 && Width(N, visibleWidth) > visibleWidth;
}

}  // namespace chart
