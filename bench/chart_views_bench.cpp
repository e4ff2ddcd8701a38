// Drawing the chart's squeezed views after long runs, as a repaint draws them into the raster
// both homes use: the overview fitted into a window's (800 pixels) or a large screen's (1,900)
// width, on both toss axes, and the view after one « Zoom avant » step from the overview, each
// drawn whole, to compare with one display frame (16.7 ms). The reference, measured in the same
// run, is the real size's repaint of the same width.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "chart/chart_drawing.h"
#include "chart/view_choice.h"
#include "experiment/run_state.h"
#include "platform/view/image_canvas.h"

namespace {

constexpr std::int64_t kHeight = 600;

// A run of `tosses` made once and kept for every benchmark that draws it.
const experiment::RunState& RunOf(std::int32_t tosses) {
  static std::map<std::int32_t, std::unique_ptr<experiment::RunState>> runs;
  auto& run = runs[tosses];
  if (!run) {
    run = std::make_unique<experiment::RunState>();
    run->prepare_series(tosses);
    run->tosses.TossUpTo(tosses);
  }
  return *run;
}

// Draws the part left .. left + visible of a chart `width` wide with `scale`, as the window's
// repaint after the run does.
void DrawVisiblePart(const experiment::RunState& run, std::int32_t tosses, std::int64_t width,
                     const chart::TossScale& scale, std::int64_t left, std::int64_t visible) {
  platform::ImageCanvas image({left, 0, left + visible, kHeight}, 1, platform::clBtnFace);
  chart::DrawChart(run, {{width, kHeight}, tosses, chart::ChartMode::RepaintWithCurves, scale}, image);
  benchmark::DoNotOptimize(image.Image().Pixels());
}

// Arguments: tosses, visible width, logarithmic (0 or 1).
void BM_OverviewDraw(benchmark::State& state) {
  const auto tosses = static_cast<std::int32_t>(state.range(0));
  const std::int64_t visible = state.range(1);
  chart::ChartViewChoice choice;
  choice.ShowOverview();
  choice.SetLogarithmic(state.range(2) != 0);
  const experiment::RunState& run = RunOf(tosses);
  const std::int64_t width = choice.Width(tosses, visible);
  for (auto _ : state) DrawVisiblePart(run, tosses, width, choice.Scale(tosses, width), 0, visible);
}

// One zoom step from the overview around the middle, then the repaint of the new view.
void BM_ZoomStepDraw(benchmark::State& state) {
  const auto tosses = static_cast<std::int32_t>(state.range(0));
  const std::int64_t visible = state.range(1);
  const experiment::RunState& run = RunOf(tosses);
  for (auto _ : state) {
    chart::ChartViewChoice choice;
    choice.ShowOverview();
    choice.SetLogarithmic(state.range(2) != 0);
    const chart::ChartViewChoice::Place place =
        choice.Zoom(chart::ChartViewChoice::kZoomStep, {tosses, visible, visible, 0}, visible / 2);
    DrawVisiblePart(run, tosses, place.width, choice.Scale(tosses, place.width), place.left, visible);
  }
}

// The reference: the real size's repaint of the chart's first `visible` pixels.
void BM_RealSizeDraw(benchmark::State& state) {
  const auto tosses = static_cast<std::int32_t>(state.range(0));
  const std::int64_t visible = state.range(1);
  const experiment::RunState& run = RunOf(tosses);
  for (auto _ : state) DrawVisiblePart(run, tosses, std::int64_t{10} * tosses, chart::TossScale::RealSize(), 0, visible);
}

void Arguments(benchmark::internal::Benchmark* b) {
  for (const std::int64_t tosses : {1'000'000, 536'870'910}) {
    for (const std::int64_t visible : {800, 1900}) {
      for (const std::int64_t logarithmic : {0, 1}) b->Args({tosses, visible, logarithmic});
    }
  }
  b->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_OverviewDraw)->Apply(Arguments);
BENCHMARK(BM_ZoomStepDraw)->Apply(Arguments);
BENCHMARK(BM_RealSizeDraw)->Args({536'870'910, 800, 0})->Args({536'870'910, 1900, 0})->Repetitions(5)
    ->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);

}  // namespace
