// One full repaint of the visible chart after runs of growing size: the chart is 10 pixels
// per toss wide, but a repaint draws only what meets the visible part, so its cost must not
// grow with the run.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench/shown_window.h"

namespace {

// The run state after a run of `tosses`, without the window's displays.
void FillLikeARun(TForm1& window, std::int32_t tosses) {
  window.runState.prepare_series(tosses);
  window.runState.tosses.TossUpTo(tosses);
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
