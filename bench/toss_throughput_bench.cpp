// Tosses per second at delay 0: through the real window (offscreen), and the same run with no
// window at all (the twenty draws, the arithmetic, the series and the display texts).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/main_window.h"
#include "bench/no_window.h"
#include "experiment/toss_run.h"
#include "platform/runtime/random.h"
#include "platform/runtime/sleep.h"
#include "platform/window/application.h"

namespace {

void BM_TossesWithoutWindow(benchmark::State& state) {
  const auto tosses = state.range(0);
  experiment::RunState runState;
  runState.alloue_courbes_initiales();
  NoWindow view(std::to_string(tosses));
  experiment::TossRun run(runState, view);
  for (auto _ : state) run.Perform();
  state.counters["tosses_per_second"] =
      benchmark::Counter(static_cast<double>(tosses * state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TossesThroughWindow(benchmark::State& state) {
  const auto tosses = state.range(0);
  platform::ScopedSleepRecorder noPause;
  auto window = std::make_unique<TForm1>();
  window->DoCreate();
  window->Show();
  platform::Application->ProcessMessages();
  window->Edit1->SetText(std::to_string(tosses));
  window->Edit2->SetText("0");
  for (auto _ : state) window->Button1->Click();
  state.counters["tosses_per_second"] =
      benchmark::Counter(static_cast<double>(tosses * state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_TossesWithoutWindow)->Arg(1'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TossesThroughWindow)
    ->Arg(1'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
