#include "chart/chart_steps.h"

#include <algorithm>

#include "chart/chart_geometry.h"
#include "platform/runtime/arithmetic.h"

namespace chart {

using platform::clBlack;

namespace {

// Quotients rounded down and up, for any sign of the dividend (divisor > 0).
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
  return n >= 0 ? n / d : -((-n + d - 1) / d);
}
std::int64_t CeilDiv(std::int64_t n, std::int64_t d) {
  return n >= 0 ? (n + d - 1) / d : -(-n / d);
}

}  // namespace

Extent Resize(platform::TSurface& area, std::int64_t width) {
  area.SetWidth(width);
  area.SetHeight(kChartHeight);
  return {area.Width(), area.Height()};
}

std::int32_t Milieu(std::int64_t H) {
  return static_cast<std::int32_t>(platform::Round(H / 2.0));
}

void FrameStep(platform::TCanvas& canvas, Extent extent) {
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetWidth(kAxisPenWidth);
  canvas.TextOut(10, 0, "100%");
  canvas.TextOut(10, extent.H - 25, "0%");
  canvas.MoveTo(kAxisX, 0);
  canvas.LineTo(kAxisX, extent.H);
  canvas.LineTo(extent.W, extent.H);
  canvas.TextOut(10, Milieu(extent.H), "50%");
}

void CurveStep(platform::TCanvas& canvas, const experiment::SeriesView& series, std::int32_t points,
               platform::TColor colour, std::int64_t H) {
  canvas.MoveTo(kAxisX, H);
  canvas.Pen().SetColor(colour);
  canvas.Pen().SetWidth(kCurvePenWidth);
  const std::int64_t last = std::min<std::int64_t>(points, series.Length() - 1);
  if (last < 1) return;

  // Segment k joins point k - 1 (the corner for k = 1) to point k; with the pen's round
  // ends it reaches `kReach` pixels beyond both. It is drawn when its right end comes within
  // reach of the clip's left edge and its left end within reach of the clip's last column.
  const platform::TRect clip = canvas.ClipRect();
  constexpr std::int64_t kReach = kCurvePenWidth;
  const std::int64_t lastColumn = std::int64_t{clip.Right} - 1;
  if (lastColumn < kAxisX - kReach) return;  // every segment lies right of the axis
  const std::int64_t first = std::max<std::int64_t>(1, CeilDiv(clip.Left - kReach, kPixelsPerToss));
  const std::int64_t end = std::min(last, FloorDiv(lastColumn + kReach, kPixelsPerToss) + 1);
  if (first > end) return;
  if (first > 1) canvas.MoveTo(TossX(first - 1), H - series[static_cast<std::int32_t>(first - 1)]);
  for (std::int64_t k = first; k <= end; ++k) canvas.LineTo(TossX(k), H - series[static_cast<std::int32_t>(k)]);
}

void GridStep(platform::TCanvas& canvas, std::int64_t largeur) {
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetWidth(0);
  for (int i = 1; i <= kGridLines; ++i) {
    canvas.MoveTo(0, kGridSpacing * i);
    canvas.LineTo(largeur, kGridSpacing * i);
  }
}

}  // namespace chart
