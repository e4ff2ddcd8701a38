// The chart's view commands after the longest run, through the window as the user gives them:
// from a click on a view's button (the chart's menu items do the same) or a move of the scroll
// bar to the chart painted anew on the screen, each to compare with one display frame (16.7 ms).
// What the views need is gathered while the run goes, so none of them replays the run.
#include <benchmark/benchmark.h>

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QScrollBar>
#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "bench/median.h"
#include "bench/shown_window.h"
#include "platform/qt/test_hook.h"

namespace {

using Clock = std::chrono::steady_clock;

// A command of the user, and its name among the benchmark's figures.
struct Command {
  const char* name;
  std::function<void(TForm1&)> give;
};

// « Taille réelle » to « Vue d'ensemble », to « Échelle logarithmique », one « Zoom avant » step,
// then 100 pixels of the zoomed view scrolled.
const std::array<Command, 4> kCommands = {{
    {"overview_ms", [](TForm1& window) { window.BoutonVueEnsemble->Click(); }},
    {"logarithmic_ms", [](TForm1& window) { window.BoutonLogarithme->Click(); }},
    {"zoom_step_ms", [](TForm1& window) { window.BoutonZoomAvant->Click(); }},
    {"scroll_ms",
     [](TForm1& window) {
       QScrollBar& across = *platform::qt::test_hook::ScrollArea(window).horizontalScrollBar();
       across.setValue(across.value() + 100);
     }},
}};

// Gives `command` and handles the events until the chart has been painted anew; returns the
// milliseconds from the command to the end of that event pass, its picture on the screen, or a
// negative figure when no repaint came within two seconds.
double MillisecondsToPainted(TForm1& window, const std::function<void(TForm1&)>& command, bool& painted) {
  QCoreApplication::processEvents();
  painted = false;
  const Clock::time_point start = Clock::now();
  command(window);
  while (!painted) {
    QCoreApplication::processEvents();
    if (Clock::now() - start > std::chrono::seconds(2)) return -1;
  }
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void BM_ViewCommandsAfterALongRun(benchmark::State& state) {
  auto window = bench::WindowReadyFor(state.range(0));
  window->Button1->Click();
  if (window->runState.tosses.Done() != state.range(0)) {
    state.SkipWithError("the run did not make every toss");
    return;
  }
  bool painted = false;
  window->BoiteDessin->OnPaint = [&](platform::TObject* sender) {
    window->dessine_axes_courbe(sender);
    painted = true;
  };
  std::array<std::vector<double>, kCommands.size()> spent;
  for (auto _ : state) {
    double total = 0;
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
      const double milliseconds = MillisecondsToPainted(*window, kCommands[i].give, painted);
      if (milliseconds < 0) {
        state.SkipWithError((std::string(kCommands[i].name) + ": the chart was not painted anew").c_str());
        return;
      }
      spent[i].push_back(milliseconds);
      total += milliseconds;
    }
    state.SetIterationTime(total / 1000);
    // Back to « Taille réelle » for the next iteration, not timed.
    MillisecondsToPainted(*window, [](TForm1& w) { w.BoutonTailleReelle->Click(); }, painted);
  }
  for (std::size_t i = 0; i < kCommands.size(); ++i) state.counters[kCommands[i].name] = bench::Median(spent[i]);
}

BENCHMARK(BM_ViewCommandsAfterALongRun)
    ->Arg(536'870'910)
    ->Iterations(7)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
