// One full repaint of the visible chart after runs of growing size: the chart is 10 pixels
// per toss wide, but a repaint draws only what meets the visible part, so its cost must not
// grow with the run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/shown_window.h"

namespace {

// The series of a run of `tosses`, as a run would leave them (values that wander).
void FillLikeARun(TForm1& window, std::int32_t tosses) {
  window.runState.prepare_series(tosses);
  std::uint32_t state = 12345;
  window.runState.ForEachSeries([&](platform::Series& series) {
    for (std::int32_t k = 1; k < series.Length(); ++k) {
      state = state * 1664525u + 1013904223u;
      series[k] = 180 + static_cast<std::int32_t>(state >> 24);
    }
  });
}

void BM_ChartRepaint(benchmark::State& state) {
  const auto tosses = static_cast<std::int32_t>(state.range(0));
  auto window = bench::ShownWindow();
  FillLikeARun(*window, tosses);
  window->Edit1->SetText(std::to_string(tosses));
  window->BoiteDessin->Refresh();  // takes the new width
  QCoreApplication::processEvents();
  for (auto _ : state) window->BoiteDessin->Refresh();
  state.counters["chart_width"] = window->BoiteDessin->Width();
}

// The median of several repetitions, so that the machine's noise weighs less.
BENCHMARK(BM_ChartRepaint)
    ->Arg(100)
    ->Arg(10'000)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
