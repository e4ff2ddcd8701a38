#include "chart/chart_passes.h"

#include <algorithm>

#include "chart/chart_geometry.h"
#include "chart/chart_steps.h"
#include "platform/runtime/str_to_int.h"

namespace chart {

namespace {

constexpr std::int32_t kCreationTosses = 100;
constexpr std::int32_t kGuardToss = 10;

void CoinCurves(experiment::RunState& state, platform::TCanvas& canvas, std::int32_t points, std::int64_t H) {
  for (const experiment::RunSeries& coin : state.courbe) CurveStep(canvas, coin, points, platform::clBlack, H);
}

void IntervalCurves(experiment::RunState& state, platform::TCanvas& canvas, std::int32_t points, std::int64_t H) {
  CurveStep(canvas, state.enveloppe_haute, points, platform::clRed, H);
  CurveStep(canvas, state.enveloppe_basse, points, platform::clRed, H);
}

}  // namespace

void CreationPass(experiment::RunState& state, const platform::TTextField& countField,
                  platform::TSurface& area) {
  const std::int32_t N = platform::StrToInt(countField.Text());
  const Extent extent = Resize(area, TossX(N) + kPixelsPerToss);
  platform::TCanvas& canvas = area.Canvas();
  FrameStep(canvas, extent, state.milieu);
  CoinCurves(state, canvas, kCreationTosses, extent.H);
}

void EndOfRunPass(experiment::RunState& state, const platform::TTextField& countField,
                  platform::TSurface& area) {
  const std::int32_t N = platform::StrToInt(countField.Text());
  const Extent extent = Resize(area, TossX(N));
  platform::TCanvas& canvas = area.Canvas();
  FrameStep(canvas, extent, state.milieu);
  CoinCurves(state, canvas, state.nombre_lancers, extent.H);
  IntervalCurves(state, canvas, state.nombre_lancers, extent.H);
}

void RepaintPass(experiment::RunState& state, const platform::TTextField& countField,
                 platform::TSurface& area) {
  state.nombre_lancers = platform::StrToInt(countField.Text());
  const std::int32_t N = platform::StrToInt(countField.Text());
  const Extent extent = Resize(area, TossX(N));
  state.largeur = extent.W;
  platform::TCanvas& canvas = area.Canvas();
  FrameStep(canvas, extent, state.milieu);
  if (CurvesShownOnRepaint(state)) {
    CoinCurves(state, canvas, state.nombre_lancers, extent.H);
    IntervalCurves(state, canvas, state.nombre_lancers, extent.H);
  }
  GridStep(canvas, state.largeur);
}

bool CurvesShownOnRepaint(const experiment::RunState& state) {
  const experiment::SeriesView& coin1 = state.courbe[0];
  const std::int32_t toss = std::min(kGuardToss, coin1.Length() - 1);
  return toss >= 1 && coin1[toss] != 0;
}

}  // namespace chart
