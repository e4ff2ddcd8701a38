// Runs the benchmarks inside the application object, on Qt's offscreen platform, and ends
// with a summary of the figures that have goals, each beside its reference from the same run.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QtGlobal>
#include <cstdio>
#include <map>
#include <string>

#include "bench/kept_windows.h"
#include "experiment/toss_kernels.h"
#include "platform/window/application.h"

namespace {

// Prints the usual console report, then a table of the figures that have goals. Figures are looked
// up by their exact reported name; a name that was never reported reads as -1, and its row is left
// out.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.iterations == 0) continue;
      // GetAdjustedRealTime is in the run's own time unit; dividing by that unit's multiplier
      // gives seconds. For example, 1500 in kMillisecond divided by 1e3 is 1.5 s. With manual time
      // this is the mean of the SetIterationTime figures.
      seconds_[run.benchmark_name()] = run.GetAdjustedRealTime() / UnitsPerSecond(run);
      // Each counter's key is the benchmark's name, one space, then the counter's name, which is
      // the form the lookups below build.
      for (const auto& [name, counter] : run.counters)
        counters_[run.benchmark_name() + " " + name] = counter.value;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    // The base report is finished first, so the table comes after it.
    ConsoleReporter::Finalize();
    std::printf("\n%-58s %12s %12s %8s  %s\n", "Figure", "Value", "Reference", "Ratio", "Goal");
    for (const char* tosses : {"1000000", "10000000"}) {
      // The key must match the registration exactly: changing a benchmark's Iterations or its
      // manual time changes its name, and its rows then silently vanish.
      const std::string run = std::string("BM_WindowAgainstBare/") + tosses + "/iterations:5/manual_time ";
      const double window = Counter(run + "window_s");
      const double bare = Counter(run + "bare_s");
      // Both must be found, since a missing figure is -1.
      if (window > 0 && bare > 0) {
        Row(std::string("Run of ") + tosses + " tosses through the window vs bare arithmetic (s)", window,
            bare, Counter(run + "ratio"), "ratio <= 1.5");
      }
    }
    for (const char* tosses : {"10000000", "536870910"}) {
      const std::string run = std::string("BM_WindowAgainstProbe/") + tosses + "/iterations:5/manual_time ";
      // A ratio is only recorded when the probe ran and its tosses matched.
      if (Counter(run + "ratio") > 0) {
        Row(std::string("Run of ") + tosses + " tosses through the window vs the probe (s)", Counter(run + "window_s"),
            Counter(run + "probe_s"), Counter(run + "ratio"), "ratio <= 1.0");
        Row(std::string("  the same in processor time (s)"), Counter(run + "window_cpu_s"), Counter(run + "probe_cpu_s"),
            Counter(run + "cpu_ratio"), "ratio <= 1.0");
      }
    }
    // The longest run's window time, measured beside the probe, is the reference each kernel's
    // time is divided by.
    const double widest = Counter("BM_WindowAgainstProbe/536870910/iterations:5/manual_time window_s");
    for (const experiment::TossKernel& kernel : experiment::TossKernels()) {
      const double run = Counter(std::string("BM_WindowWithKernel/") + kernel.name + "/iterations:3/manual_time window_s");
      if (run > 0 && widest > 0) {
        Row(std::string("  the same drawn with ") + kernel.name + " (s)", run, widest, "the page's reference");
      }
    }
    // One frame at 60 Hz is 16.667 ms.
    constexpr double kFrameMilliseconds = 1000.0 / 60;
    // Seconds are scaled to milliseconds (×1e3) to sit beside the frame.
    const double stop = Seconds("BM_StopDuringALongRun/536870910/iterations:3/manual_time");
    if (stop > 0)
      Row("Stop pressed to the end of the longest run (ms) vs a frame", stop * 1e3, kFrameMilliseconds,
          "<= 20 ms");
    const double uncover = Seconds("BM_UncoverDuringALongRun/536870910/iterations:3/manual_time");
    if (uncover > 0) {
      Row("Window uncovered to chart repainted, longest run (ms) vs a frame", uncover * 1e3,
          kFrameMilliseconds, "<= one frame");
    }
    const std::string live = "BM_LiveOverviewAgainstRealSize/536870910/iterations:5/manual_time ";
    if (Counter(live + "ratio") > 0) {
      Row("Longest run, live overview vs « Taille réelle » (s)", Counter(live + "overview_s"),
          Counter(live + "real_size_s"), Counter(live + "ratio"), "ratio <= 1.25");
    }
    const std::string commands = "BM_ViewCommandsAfterALongRun/536870910/iterations:7/manual_time ";
    for (const char* command : {"overview_ms", "logarithmic_ms", "zoom_step_ms", "scroll_ms"}) {
      const double spent = Counter(commands + command);
      if (spent > 0) {
        Row(std::string("After the longest run, to painted: ") + command + " vs a frame", spent, kFrameMilliseconds,
            "<= one frame");
      }
    }
    const std::string ranged = "BM_RunWithRanges/10000000/iterations:7/manual_time ";
    if (Counter(ranged + "ratio") > 0) {
      Row("Tosses of 10000000 with ranges vs checkpoints only (s)", Counter(ranged + "with_ranges_s"),
          Counter(ranged + "checkpoints_only_s"), Counter(ranged + "ratio"), "ratio <= 1.25");
    }
    const char* const views[] = {"overview, 1900 columns", "overview, 800 columns", "tosses 1e5 to 9e5, 800 columns",
                                 "logarithmic, 1900 columns"};
    for (int view = 0; view < 4; ++view) {
      // With Repetitions and ReportAggregatesOnly, the median is reported under the name plus
      // "/repeats:5_median".
      const double spans = Seconds("BM_ViewSpans/" + std::to_string(view) + "/repeats:5_median");
      if (spans > 0) {
        Row(std::string("Spans of a view after the longest run, ") + views[view] + " (ms)", spans * 1e3,
            kFrameMilliseconds, "<= one frame");
      }
    }
    // The repaint after 100 tosses is the baseline that the larger runs are weighed against.
    const double small = Seconds("BM_ChartRepaint/100/repeats:5_median");
    for (const char* tosses : {"10000", "1000000", "10000000"}) {
      const double large = Seconds(std::string("BM_ChartRepaint/") + tosses + "/repeats:5_median");
      if (small > 0 && large > 0) {
        Row(std::string("Chart repaint after ") + tosses + " tosses vs after 100 (ms)", large * 1e3,
            small * 1e3, "ratio <= 1.5");
      }
    }
  }

 private:
  static double UnitsPerSecond(const Run& run) { return benchmark::GetTimeUnitMultiplier(run.time_unit); }
  static double Find(const std::map<std::string, double>& figures, const std::string& name) {
    const auto found = figures.find(name);
    return found == figures.end() ? -1 : found->second;
  }
  double Seconds(const std::string& name) const { return Find(seconds_, name); }
  double Counter(const std::string& name) const { return Find(counters_, name); }
  // The ratio is derived here. For example, 12 ms against a frame of 16.667 ms gives 0.72.
  static void Row(const std::string& figure, double value, double reference, const std::string& goal) {
    Row(figure, value, reference, value / reference, goal);
  }
  static void Row(const std::string& figure, double value, double reference, double ratio,
                  const std::string& goal) {
    // The first column is 58 wide so that the figures line up under the header printed in
    // Finalize.
    std::printf("%-58s %12.3f %12.3f %8.2f  %s\n", figure.c_str(), value, reference, ratio, goal.c_str());
  }

  std::map<std::string, double> seconds_;
  // Holds counter values under "name counter", alongside seconds_, which is keyed by name alone.
  std::map<std::string, double> counters_;  // "benchmark counter"
};

}  // namespace

int main(int argc, char** argv) {
  // Chooses the offscreen platform only when the caller set none, and does so before the
  // application object reads it.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  platform::TApplication application(argc, argv);
  platform::Application->Initialize();
  benchmark::Initialize(&argc, argv);
  // Arguments neither Qt nor the benchmark library took end the program with 1.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The kept window is destroyed while the application object still lives; the application object
  // is destroyed only when main returns.
  bench::CloseKeptWindows();
  benchmark::Shutdown();
  return 0;
}
