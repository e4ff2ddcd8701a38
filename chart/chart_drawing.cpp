/*
 * Draws the chart by choosing steps from the view's mode: the frame first, then either the toss
 * axis with squeezed curves or the black coin curves and red interval curves, and the grid last.
 * The two helpers decide from the mode whether the interval and the grid are shown.
 */
#include "chart/chart_drawing.h"

#include "chart/squeezed_curves.h"
#include "chart/toss_axis.h"

namespace chart {

namespace {

bool ShowsInterval(ChartMode mode) {
  return mode == ChartMode::EndOfRun || mode == ChartMode::RepaintWithCurves;
}

bool ShowsGrid(ChartMode mode) {
  return mode == ChartMode::Repaint || mode == ChartMode::RepaintWithCurves;
}

}  // namespace

void DrawChart(const experiment::RunState& run, const ChartView& view, platform::TCanvas& canvas) {
  const std::int64_t H = view.extent.H;
  FrameStep(canvas, view.extent);
  if (view.scale.Squeezed()) {
    TossAxisStep(canvas, view.scale, H);
    // Repaint shows only the frame and the grid, so every curve step is skipped.
    if (view.mode != ChartMode::Repaint) {
      SqueezedCurvesStep(canvas, run, view.scale, view.points, ShowsInterval(view.mode), H);
    }
  } else {
    if (view.mode != ChartMode::Repaint) {
      for (const experiment::RunSeries& coin : run.courbe)
        CurveStep(canvas, coin, view.points, platform::clBlack, H);
    }
    if (ShowsInterval(view.mode)) {
      CurveStep(canvas, run.enveloppe_haute, view.points, platform::clRed, H);
      CurveStep(canvas, run.enveloppe_basse, view.points, platform::clRed, H);
    }
  }
  // Drawn after the curves so that the grid lies over them.
  if (ShowsGrid(view.mode)) GridStep(canvas, view.extent.W);
}

}  // namespace chart
