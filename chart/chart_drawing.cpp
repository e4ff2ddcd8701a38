#include "chart/chart_drawing.h"

namespace chart {

void DrawChart(const experiment::RunState& run, const ChartView& view, platform::TCanvas& canvas) {
  const std::int64_t H = view.extent.H;
  FrameStep(canvas, view.extent);
  if (view.mode != ChartMode::Repaint) {
    for (const experiment::RunSeries& coin : run.courbe)
      CurveStep(canvas, coin, view.points, platform::clBlack, H);
  }
  if (view.mode == ChartMode::EndOfRun || view.mode == ChartMode::RepaintWithCurves) {
    CurveStep(canvas, run.enveloppe_haute, view.points, platform::clRed, H);
    CurveStep(canvas, run.enveloppe_basse, view.points, platform::clRed, H);
  }
  if (view.mode == ChartMode::Repaint || view.mode == ChartMode::RepaintWithCurves) {
    GridStep(canvas, view.extent.W);
  }
}

}  // namespace chart
