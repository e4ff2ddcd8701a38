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
  const Extent extent = Resize(area, TossX(N) + kPixelsPerToss);
  state.milieu = Milieu(extent.H);
  DrawChart(state, {extent, kCreationTosses, ChartMode::Creation}, area.Canvas());
}

void EndOfRunPass(experiment::RunState& state, const platform::TTextField& countField,
                  platform::TSurface& area) {
  const std::int32_t N = platform::StrToInt(countField.Text());
  const Extent extent = Resize(area, TossX(N));
  state.milieu = Milieu(extent.H);
  DrawChart(state, {extent, state.nombre_lancers, ChartMode::EndOfRun}, area.Canvas());
}

void RepaintPass(experiment::RunState& state, const platform::TTextField& countField,
                 platform::TSurface& area) {
  state.nombre_lancers = platform::StrToInt(countField.Text());
  const std::int32_t N = platform::StrToInt(countField.Text());
  const Extent extent = Resize(area, TossX(N));
  state.largeur = extent.W;
  state.milieu = Milieu(extent.H);
  const ChartMode mode = CurvesShownOnRepaint(state) ? ChartMode::RepaintWithCurves : ChartMode::Repaint;
  DrawChart(state, {extent, state.nombre_lancers, mode}, area.Canvas());
}

bool CurvesShownOnRepaint(const experiment::RunState& state) {
  const experiment::SeriesView& coin1 = state.courbe[0];
  const std::int32_t toss = std::min(kGuardToss, coin1.Length() - 1);
  return toss >= 1 && coin1[toss] != 0;
}

}  // namespace chart
