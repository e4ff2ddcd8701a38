#include "chart/squeezed_curves.h"

#include <algorithm>
#include <vector>

#include "chart/chart_geometry.h"
#include "experiment/series_spans.h"

namespace chart {

namespace {

// One column of pixels holding tosses: where, and what each series shows there.
struct Column {
  std::int64_t x = 0;
  experiment::SeriesSpans spans;
};

// The columns whose pen can reach the clip, and the single tosses that join them to the
// chart beyond: the toss before the first (or the corner of the axes), the one after the last.
struct ColumnsInView {
  bool fromCorner = false;
  Column before;  // when not from the corner: the toss before, alone
  std::vector<Column> columns;
  bool hasAfter = false;
  Column after;  // the toss after, alone
};

ColumnsInView GatherColumns(const experiment::RunState& run, const TossScale& scale, std::int32_t last,
                            const platform::TRect& clip) {
  constexpr std::int64_t kReach = kCurvePenWidth;
  ColumnsInView view;
  const std::int64_t left = clip.Left - kReach;
  const std::int64_t right = clip.Right + kReach;
  const TossRange inView = scale.TossesIn(left, right);
  // The first toss at or right of `left`, even when none lies in view.
  const std::int32_t first = static_cast<std::int32_t>(std::min<std::int64_t>(scale.FirstTossFrom(left), last + 1));
  const std::int32_t end = inView.Empty() ? first - 1 : std::min(inView.last, last);
  if (first <= 1) {
    view.fromCorner = true;
  } else {
    const std::int32_t k = std::min(first - 1, last);
    view.before = {scale.X(k), experiment::SpansOver(run, k, k)};
  }
  for (std::int32_t k = first; k <= end;) {
    const std::int64_t x = scale.X(k);
    const std::int32_t columnLast = std::min(scale.TossesAt(x).last, end);
    view.columns.push_back({x, experiment::SpansOver(run, k, columnLast)});
    k = columnLast + 1;
  }
  const std::int32_t next = view.columns.empty() ? first : end + 1;
  if (next <= last) {
    view.hasAfter = true;
    view.after = {scale.X(next), experiment::SpansOver(run, next, next)};
  }
  return view;
}

void DrawCurve(platform::TCanvas& canvas, const ColumnsInView& view, int series, std::int64_t H) {
  if (view.fromCorner) {
    canvas.MoveTo(kAxisX, H);
  } else {
    canvas.MoveTo(view.before.x, H - view.before.spans[series].last);
  }
  for (const Column& column : view.columns) {
    const experiment::SeriesSpan& span = column.spans[series];
    canvas.LineTo(column.x, H - span.first);
    if (span.lowest != span.highest) {
      canvas.MoveTo(column.x, H - span.highest);
      canvas.LineTo(column.x, H - span.lowest);
      canvas.MoveTo(column.x, H - span.last);
    }
  }
  if (view.hasAfter) canvas.LineTo(view.after.x, H - view.after.spans[series].first);
}

}  // namespace

void SqueezedCurvesStep(platform::TCanvas& canvas, const experiment::RunState& run, const TossScale& scale,
                        std::int32_t points, bool withInterval, std::int64_t H) {
  const std::int32_t last = std::min({points, scale.Tosses(), run.StoredTosses()});
  if (last < 1) return;
  const platform::TRect clip = canvas.ClipRect();
  if (clip.IsEmpty()) return;
  const ColumnsInView view = GatherColumns(run, scale, last, clip);
  if (view.columns.empty() && !view.hasAfter) return;

  canvas.Pen().SetWidth(kCurvePenWidth);
  canvas.Pen().SetColor(platform::clBlack);
  for (int coin = 0; coin < experiment::kCoins; ++coin) DrawCurve(canvas, view, coin, H);
  if (!withInterval) return;
  canvas.Pen().SetColor(platform::clRed);
  DrawCurve(canvas, view, experiment::kUpperBoundSpan, H);
  DrawCurve(canvas, view, experiment::kLowerBoundSpan, H);
}

}  // namespace chart
