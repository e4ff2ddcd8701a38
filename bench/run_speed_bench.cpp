// A run at delay 0 through the window beside the bare arithmetic of the same run, the longest
// run with the live overview beside the same in « Taille réelle », and how soon the window
// answers during a long run: a press on "Stop", a window uncovered.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTimer>
#include <QWidget>
#include <sys/resource.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/main_window.h"
#include "bench/kept_windows.h"
#include "bench/median.h"
#include "bench/shown_window.h"
#include "experiment/run_state.h"
#include "experiment/toss_kernels.h"
#include "experiment/toss_record.h"
#include "platform/runtime/random.h"
#include "platform/runtime/worker.h"
#include "platform/qt/test_hook.h"
#include "platform/window/application.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::WindowReadyFor;
using platform::qt::test_hook::Widget;

// The bare generator loop: per toss, twenty steps of the generator, one after the other, and
// twenty counts of the draws of 1, nothing else.
void BareGeneratorLoop(std::int32_t tosses) {
  std::uint32_t seed = platform::RandSeed;
  std::array<std::int32_t, experiment::kCoins> ones{};
  for (std::int32_t n = 1; n <= tosses; ++n) {
    for (std::int32_t& count : ones) {
      seed = seed * platform::kRandomMultiplier + platform::kRandomIncrement;
      count += static_cast<std::int32_t>(seed >> 31);
    }
  }
  benchmark::DoNotOptimize(ones);
  benchmark::DoNotOptimize(seed);
}

// The window the run-speed benchmark keeps from one run to the next.
std::unique_ptr<TForm1> keptWindow;

template <class Action>
double SecondsOf(Action&& action) {
  const Clock::time_point start = Clock::now();
  action();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A run of `tosses` at delay 0 through the window ("Départ", as the user gets it) beside the
// bare generator loop of as many tosses, the two one after the other at every iteration, so
// that a slow spell of this shared machine weighs on both alike. Reports the medians of both,
// and the median of the iterations' ratios.
void BM_WindowAgainstBare(benchmark::State& state) {
  if (!keptWindow) keptWindow = WindowReadyFor(0);
  TForm1& window = *keptWindow;
  const auto tosses = static_cast<std::int32_t>(state.range(0));
  window.Edit1->SetText(std::to_string(tosses));

  std::vector<double> bare, through, ratios;
  for (auto _ : state) {
    bare.push_back(SecondsOf([&] { BareGeneratorLoop(tosses); }));
    through.push_back(SecondsOf([&] { window.Button1->Click(); }));
    if (window.runState.tosses.Done() != tosses) {
      state.SkipWithError("the run did not make every toss");
      return;
    }
    ratios.push_back(through.back() / bare.back());
    state.SetIterationTime(bare.back() + through.back());
  }
  state.counters["bare_s"] = bench::Median(bare);
  state.counters["window_s"] = bench::Median(through);
  state.counters["ratio"] = bench::Median(ratios);
}

// Processor time, in seconds, of this process (`who` RUSAGE_SELF) or of its children that ended.
double ProcessorSeconds(int who) {
  rusage usage{};
  getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec); };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The probe of the machine's limit (bench/tosses_limit.c, built for this very processor): the
// time it gives for `tosses` tosses from the generator's first state, the processor time it
// used (its start included), and coin 1's FACE.
struct ProbeRun {
  double seconds;
  double processorSeconds;
  long face;
};

std::optional<ProbeRun> RunTheProbe(std::int32_t tosses) {
  const std::string command = std::string(QUILDRA_TOSSES_LIMIT) + " " + std::to_string(tosses);
  const double before = ProcessorSeconds(RUSAGE_CHILDREN);
  ProbeRun run{};
  long pile = 0;
  {
    const std::unique_ptr<FILE, int (*)(FILE*)> output(popen(command.c_str(), "r"), pclose);
    if (!output ||
        std::fscanf(output.get(), "%lf s for %*d tosses (%*f ns a toss); coin 1: %ld PILE, %ld FACE", &run.seconds,
                    &pile, &run.face) != 3) {
      return std::nullopt;
    }
  }
  run.processorSeconds = ProcessorSeconds(RUSAGE_CHILDREN) - before;
  return run;
}

// A run of `tosses` at delay 0 through the window beside the probe of the machine's limit (the
// same tosses, eight to sixteen at a time in the vector registers of one core, nothing else),
// one right after the other at every iteration. Both start from the generator's first state,
// so that coin 1's counts must agree. Reports the medians of both and of the ratios, of their
// elapsed times and of their processor times (the fairer measure when others share the cores).
void BM_WindowAgainstProbe(benchmark::State& state) {
  if (!keptWindow) keptWindow = WindowReadyFor(0);
  TForm1& window = *keptWindow;
  const auto tosses = static_cast<std::int32_t>(state.range(0));
  window.Edit1->SetText(std::to_string(tosses));

  std::vector<double> probe, through, ratios, probeProcessor, throughProcessor, processorRatios;
  for (auto _ : state) {
    const std::optional<ProbeRun> limit = RunTheProbe(tosses);
    if (!limit) {
      state.SkipWithError("the probe did not run");
      return;
    }
    platform::RandSeed = 0;
    const double processorBefore = ProcessorSeconds(RUSAGE_SELF);
    through.push_back(SecondsOf([&] { window.Button1->Click(); }));
    throughProcessor.push_back(ProcessorSeconds(RUSAGE_SELF) - processorBefore);
    if (window.runState.tosses.Done() != tosses || window.runState.tosses.Latest()[0] != limit->face) {
      state.SkipWithError("the run did not make the probe's tosses");
      return;
    }
    probe.push_back(limit->seconds);
    ratios.push_back(through.back() / probe.back());
    probeProcessor.push_back(limit->processorSeconds);
    processorRatios.push_back(throughProcessor.back() / probeProcessor.back());
    state.SetIterationTime(probe.back() + through.back());
  }
  state.counters["probe_s"] = bench::Median(probe);
  state.counters["window_s"] = bench::Median(through);
  state.counters["ratio"] = bench::Median(ratios);
  state.counters["probe_cpu_s"] = bench::Median(probeProcessor);
  state.counters["window_cpu_s"] = bench::Median(throughProcessor);
  state.counters["cpu_ratio"] = bench::Median(processorRatios);
}

// The longest run at delay 0 through the window, its tosses drawn with `kernel` as on a
// processor whose widest vectors are that kernel's: the desktop's time on the processors the
// program meets, which the page's is weighed against (the page's own kernel has four lanes).
// Reports the median of its times.
void BM_WindowWithKernel(benchmark::State& state, const experiment::TossKernel* kernel) {
  // Coin 1's FACE after the longest run from the generator's first state.
  constexpr std::int32_t kLongest = 536'870'910;
  constexpr std::int32_t kFaceAfterTheLongest = 268'442'403;
  if (!keptWindow) keptWindow = WindowReadyFor(0);
  TForm1& window = *keptWindow;
  window.Edit1->SetText(std::to_string(kLongest));
  std::vector<double> through;
  experiment::UseKernel(*kernel);
  for (auto _ : state) {
    platform::RandSeed = 0;
    through.push_back(SecondsOf([&] { window.Button1->Click(); }));
    if (window.runState.tosses.Done() != kLongest || window.runState.tosses.Latest()[0] != kFaceAfterTheLongest) {
      state.SkipWithError("the run did not make the longest run's tosses");
      break;
    }
    state.SetIterationTime(through.back());
  }
  experiment::UseKernel(experiment::TossKernels().front());
  if (!through.empty()) state.counters["window_s"] = bench::Median(through);
}

// A run of `tosses` at delay 0 through the window on one core (passes of
// TForm1::kTossesBetweenPasses, as on a machine of one core) beside the same run on two, one
// right after the other at every iteration, each from the generator's first state. Reports the
// medians of both, of the processor time of each, and the median of the iterations' ratios.
void BM_WindowOnTwoCoresAgainstOne(benchmark::State& state) {
  using Cores = experiment::TossRecord::Cores;
  if (!keptWindow) keptWindow = WindowReadyFor(0);
  TForm1& window = *keptWindow;
  const auto tosses = static_cast<std::int32_t>(state.range(0));
  window.Edit1->SetText(std::to_string(tosses));

  std::vector<double> one, two, oneCpu, twoCpu, ratios;
  const auto runOn = [&](Cores cores, std::vector<double>& wall, std::vector<double>& cpu) {
    window.runState.tosses.SetTossingCores(cores);
    platform::RandSeed = 0;
    const std::clock_t cpuStart = std::clock();
    wall.push_back(SecondsOf([&] { window.Button1->Click(); }));
    cpu.push_back(static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    return window.runState.tosses.Done() == tosses && window.runState.tosses.TossingCores() == cores;
  };
  for (auto _ : state) {
    if (!runOn(Cores::kOne, one, oneCpu) || !runOn(Cores::kTwo, two, twoCpu)) {
      state.SkipWithError("a run did not make every toss on the cores asked");
      return;
    }
    ratios.push_back(two.back() / one.back());
    state.SetIterationTime(one.back() + two.back());
  }
  window.runState.tosses.SetTossingCores(platform::Worker::Useful() ? Cores::kTwo : Cores::kOne);
  state.counters["one_core_s"] = bench::Median(one);
  state.counters["two_cores_s"] = bench::Median(two);
  state.counters["one_core_cpu_s"] = bench::Median(oneCpu);
  state.counters["two_cores_cpu_s"] = bench::Median(twoCpu);
  state.counters["ratio"] = bench::Median(ratios);
}

// The same run at delay 0 in « Taille réelle » (its chart drawn at the end) and with the live
// overview showing (the chart drawn at every display frame, up to the latest toss), one right
// after the other at every iteration, in one window. Reports the medians of both, and the median
// of the iterations' ratios.
void BM_LiveOverviewAgainstRealSize(benchmark::State& state) {
  auto window = WindowReadyFor(state.range(0));
  const auto tosses = static_cast<std::int32_t>(state.range(0));
  std::vector<double> realSize, overview, ratios;
  const auto timedRun = [&](TButton* view, std::vector<double>& seconds) {
    view->Click();
    QCoreApplication::processEvents();
    seconds.push_back(SecondsOf([&] { window->Button1->Click(); }));
    QCoreApplication::processEvents();
    return window->runState.tosses.Done() == tosses;
  };
  for (auto _ : state) {
    if (!timedRun(window->BoutonTailleReelle, realSize) || !timedRun(window->BoutonVueEnsemble, overview)) {
      state.SkipWithError("the run did not make every toss");
      return;
    }
    ratios.push_back(overview.back() / realSize.back());
    state.SetIterationTime(realSize.back() + overview.back());
  }
  state.counters["real_size_s"] = bench::Median(realSize);
  state.counters["overview_s"] = bench::Median(overview);
  state.counters["ratio"] = bench::Median(ratios);
}

// Once the run is well under way (its first pass of the event loop, then 100 ms of tossing),
// does `act` from another thread, where the X server's input comes from, and notes when.
class DuringTheRun {
 public:
  explicit DuringTheRun(std::function<void()> act) : act_(std::move(act)) {
    QTimer::singleShot(0, [this] {
      user_ = std::thread([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        acted_ = Clock::now();
        act_();
      });
    });
  }
  ~DuringTheRun() {
    if (user_.joinable()) user_.join();
  }
  // When it acted; waits for it.
  Clock::time_point Acted() {
    if (user_.joinable()) user_.join();
    return acted_;
  }
  bool HasActed() const { return acted_.load() != Clock::time_point{}; }

 private:
  std::function<void()> act_;
  std::atomic<Clock::time_point> acted_{};
  std::thread user_;
};

// A click on `button`, as the X server's input reaches the program: put in its queue.
void PostClick(QWidget& button, QPointF centre, QPointF global) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QCoreApplication::postEvent(&button,
                                new QMouseEvent(type, centre, global, Qt::LeftButton, held, Qt::NoModifier));
  }
}

// From a press on "Stop" put in the program's queue to the run's end, its chart drawn.
void BM_StopDuringALongRun(benchmark::State& state) {
  auto window = WindowReadyFor(state.range(0));
  QWidget& stop = Widget(*window->Button2);
  const QPointF centre(stop.width() / 2.0, stop.height() / 2.0);
  const QPointF global = stop.mapToGlobal(centre);
  QPointingDevice::primaryPointingDevice();  // made here, in the window's thread
  for (auto _ : state) {
    DuringTheRun user([&] { PostClick(stop, centre, global); });
    window->Button1->Click();
    const Clock::time_point ended = Clock::now();
    if (window->runState.tosses.Done() == state.range(0)) {
      state.SkipWithError("the run ended before the press on \"Stop\"");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(ended - user.Acted()).count());
    state.counters["tosses_done"] = std::stod(window->Edit9->Text());
  }
}

// From the window uncovered during a run to the chart repainted through its paint handler.
void BM_UncoverDuringALongRun(benchmark::State& state) {
  auto window = WindowReadyFor(state.range(0));
  for (auto _ : state) {
    Clock::time_point repainted{};
    DuringTheRun expose([&] {
      QMetaObject::invokeMethod(qApp, [&] { platform::qt::test_hook::Uncover(*window->BoiteDessin); });
    });
    window->BoiteDessin->OnPaint = [&](platform::TObject* sender) {
      window->dessine_axes_courbe(sender);
      if (expose.HasActed() && repainted == Clock::time_point{}) {
        repainted = Clock::now();
        window->arret_experiences(sender);
      }
    };
    window->Button1->Click();
    if (repainted == Clock::time_point{}) {
      state.SkipWithError("the run ended before the window was uncovered");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(repainted - expose.Acted()).count());
  }
}

BENCHMARK(BM_WindowAgainstBare)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Arg(536'870'910)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowAgainstProbe)
    ->Arg(10'000'000)
    ->Arg(536'870'910)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
[[maybe_unused]] const bool kKernelRunsRegistered = [] {
  for (const experiment::TossKernel& kernel : experiment::TossKernels()) {
    if (kernel.lanes == 1) continue;
    benchmark::RegisterBenchmark((std::string("BM_WindowWithKernel/") + kernel.name).c_str(), BM_WindowWithKernel,
                                 &kernel)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();
BENCHMARK(BM_WindowOnTwoCoresAgainstOne)
    ->Arg(10'000'000)
    ->Arg(536'870'910)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveOverviewAgainstRealSize)
    ->Arg(536'870'910)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The longest run, which lasts seconds: a shorter one may be over before the user acts.
BENCHMARK(BM_StopDuringALongRun)
    ->Arg(536'870'910)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UncoverDuringALongRun)
    ->Arg(536'870'910)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

void bench::CloseKeptWindows() {
  keptWindow.reset();
}
