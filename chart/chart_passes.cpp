/*
 * Draws the chart at three moments: each pass reads the tosses count from the text field, resizes
 * the area, stores the "50%" row in the run state and hands DrawChart the extent, the point count
 * and a mode. Only the repaint also stores the count and the width, and ShownScale reads those
 * two, so it gives the drawn axis only after a repaint. LiveColumns gives the rectangle a squeezed
 * live view redraws, and CurvesShownOnRepaint picks the real-size repaint's mode.
 */
#include "chart/chart_passes.h"

#include <algorithm>

#include "chart/chart_drawing.h"
#include "chart/chart_geometry.h"
#include "platform/runtime/str_to_int.h"

namespace chart {

namespace {

constexpr std::int32_t kCreationTosses = 100;
constexpr std::int32_t kGuardToss = 10;

}  // namespace

void CreationPass(experiment::RunState& state, const platform::TTextField& countField,
                  platform::TSurface& area) {
  const std::int32_t N = platform::StrToInt(countField.Text());
  // The width reaches one toss's width past toss N's abscissa.
  const Extent extent = Resize(area, TossX(N) + kPixelsPerToss);
  state.milieu = Milieu(extent.H);
  DrawChart(state, {extent, kCreationTosses, ChartMode::Creation}, area.Canvas());
}

namespace {

// The tosses a squeezed view draws: up to the latest while the run goes on.
std::int32_t SqueezedPoints(const experiment::RunState& state, std::int32_t points, const ViewInWindow& view) {
  // With runUnderWay false the count passes unchanged; otherwise no toss is drawn beyond those
  // made or beyond the latest the window asked for.
  return view.runUnderWay ? std::min({points, state.tosses.Done(), view.latestToss}) : points;
}

}  // namespace

void EndOfRunPass(experiment::RunState& state, const platform::TTextField& countField,
                  platform::TSurface& area, const ViewInWindow& view) {
  const std::int32_t N = platform::StrToInt(countField.Text());
  const Extent extent = Resize(area, view.choice.Width(N, view.visibleWidth));
  state.milieu = Milieu(extent.H);
  DrawChart(state, {extent, state.nombre_lancers, ChartMode::EndOfRun, view.choice.Scale(N, extent.W)},
            area.Canvas());
}

void RepaintPass(experiment::RunState& state, const platform::TTextField& countField,
                 platform::TSurface& area, const ViewInWindow& view) {
  // Stored before the scale is built so that ShownScale, which reads nombre_lancers and largeur,
  // matches this drawing.
  state.nombre_lancers = platform::StrToInt(countField.Text());
  const std::int32_t N = platform::StrToInt(countField.Text());
  const Extent extent = Resize(area, view.choice.Width(N, view.visibleWidth));
  state.largeur = extent.W;
  state.milieu = Milieu(extent.H);
  const TossScale scale = view.choice.Scale(N, extent.W);
  if (!scale.Squeezed()) {
    const ChartMode mode = CurvesShownOnRepaint(state) ? ChartMode::RepaintWithCurves : ChartMode::Repaint;
    DrawChart(state, {extent, state.nombre_lancers, mode}, area.Canvas());
    return;
  }
  // A squeezed view shows the curves from the first toss made, without the tenth-toss check the
  // real size uses.
  const ChartMode mode = state.tosses.Done() >= 1 ? ChartMode::RepaintWithCurves : ChartMode::Repaint;
  DrawChart(state, {extent, SqueezedPoints(state, state.nombre_lancers, view), mode, scale}, area.Canvas());
}

TossScale ShownScale(const experiment::RunState& state, const ChartViewChoice& choice) {
  return choice.Scale(state.nombre_lancers, state.largeur);
}

platform::TRect LiveColumns(const TossScale& scale, std::int32_t from, std::int32_t to, std::int64_t height) {
  if (to <= from) return {};
  // A toss's stroke and the segments to it are within a pen's width of its column; toss 0 is the
  // corner of the axes.
  constexpr std::int64_t kReach = kCurvePenWidth + 1;
  // From toss 0 the rectangle starts at the left edge, since the curves start at the axes' corner.
  const std::int64_t left = from < 1 ? 0 : scale.X(from) - kReach;
  return {left, 0, scale.X(to) + kReach, height};
}

bool CurvesShownOnRepaint(const experiment::RunState& state) {
  const experiment::SeriesView& coin1 = state.courbe[0];
  // Length() − 1 is the last stored index: with 5 entries the test reads toss 4; with a single
  // entry toss is 0 and the curves stay hidden.
  const std::int32_t toss = std::min(kGuardToss, coin1.Length() - 1);
  return toss >= 1 && coin1[toss] != 0;
}

}  // namespace chart
