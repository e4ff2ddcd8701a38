// What the views of many tosses to a column cost: the run's speed with its ranges gathered,
// beside the same draws with checkpoints only; the spans of every column of a view after the
// longest run, against a frame; and, once, those spans in chosen columns against a replay of
// the whole run from the generator, stepped by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/median.h"
#include "experiment/run_state.h"
#include "experiment/series_spans.h"
#include "experiment/toss_arithmetic.h"
#include "experiment/toss_draws.h"
#include "platform/runtime/random.h"

namespace {

using Clock = std::chrono::steady_clock;
using Range = std::pair<std::int32_t, std::int32_t>;

constexpr std::int32_t kLongestRun = 536'870'910;

template <class Action>
double SecondsOf(Action&& action) {
  const Clock::time_point start = Clock::now();
  action();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The draws of a run as the record made them with checkpoints only: one checkpoint span at a
// time, its end kept.
void DrawsWithCheckpointsOnly(std::int32_t tosses, std::vector<experiment::TossState>& checkpoints) {
  constexpr std::int32_t kSpan = experiment::TossRecord::kCheckpointSpacing;
  experiment::TossState latest{platform::RandSeed, {}};
  bool coin1 = false;
  checkpoints.assign(1, latest);
  for (std::int32_t done = 0; done < tosses;) {
    const std::int32_t span = std::min(tosses - done, kSpan);
    latest.seed = experiment::DrawTosses(latest.seed, latest.ones, span, coin1);
    done += span;
    if (done % kSpan == 0) checkpoints.push_back(latest);
  }
  benchmark::DoNotOptimize(checkpoints.data());
}

// A run of `tosses` at delay 0 as the window makes it, 4096 tosses at a time, its ranges
// gathered, beside the same draws with checkpoints only, one right after the other at every
// iteration. Reports the medians of both and of the iterations' ratios.
void BM_RunWithRanges(benchmark::State& state) {
  const auto tosses = static_cast<std::int32_t>(state.range(0));
  experiment::RunState run;
  std::vector<experiment::TossState> checkpoints;
  checkpoints.reserve(static_cast<std::size_t>(tosses / experiment::TossRecord::kCheckpointSpacing + 1));
  std::vector<double> plain, ranged, ratios;
  for (auto _ : state) {
    plain.push_back(SecondsOf([&] { DrawsWithCheckpointsOnly(tosses, checkpoints); }));
    run.prepare_series(tosses);
    ranged.push_back(SecondsOf([&] {
      for (std::int32_t done = 0; done < tosses;) {
        done = std::min(tosses, done + 4096);
        run.tosses.TossUpTo(done);
      }
    }));
    ratios.push_back(ranged.back() / plain.back());
    state.SetIterationTime(plain.back() + ranged.back());
  }
  state.counters["checkpoints_only_s"] = bench::Median(plain);
  state.counters["with_ranges_s"] = bench::Median(ranged);
  state.counters["ratio"] = bench::Median(ratios);
}

// The longest run, made once.
const experiment::RunState& LongestRun(std::uint32_t* firstSeed = nullptr) {
  static std::uint32_t seed = 0;
  static const std::unique_ptr<experiment::RunState> run = [] {
    auto made = std::make_unique<experiment::RunState>();
    seed = platform::RandSeed;
    made->prepare_series(kLongestRun);
    made->tosses.TossUpTo(kLongestRun);
    return made;
  }();
  if (firstSeed != nullptr) *firstSeed = seed;
  return *run;
}

// The columns of a view of tosses first .. last, `width` columns wide, from left to right:
// even steps of tosses, or of their logarithm; a column that covers no toss is left out.
std::vector<Range> ViewColumns(std::int32_t first, std::int32_t last, int width, bool logarithmic) {
  std::vector<Range> columns;
  std::int64_t from = first;
  for (int c = 1; c <= width && from <= last; ++c) {
    const double share = static_cast<double>(c) / width;
    const auto to = static_cast<std::int64_t>(
        logarithmic ? std::floor(first * std::pow(static_cast<double>(last + 1) / first, share)) - 1
                    : first + std::floor((last - first + 1) * share) - 1);
    if (to < from) continue;
    columns.emplace_back(static_cast<std::int32_t>(from), static_cast<std::int32_t>(std::min<std::int64_t>(to, last)));
    from = to + 1;
  }
  return columns;
}

struct View {
  const char* name;
  std::int32_t first;
  std::int32_t last;
  int width;
  bool logarithmic;
};
constexpr View kViews[] = {
    {"overview_1900", 1, kLongestRun, 1900, false},
    {"overview_800", 1, kLongestRun, 800, false},
    {"zoom_1e5_to_9e5_800", 100'000, 900'000, 800, false},
    {"logarithmic_1900", 1, kLongestRun, 1900, true},
};

// Every column's spans of one view after the longest run, read from left to right as a
// repaint reads them; the view is read at the far end of the run first, as after a scroll.
void BM_ViewSpans(benchmark::State& state) {
  const View& view = kViews[state.range(0)];
  const experiment::RunState& run = LongestRun();
  const std::vector<Range> columns = ViewColumns(view.first, view.last, view.width, view.logarithmic);
  for (auto _ : state) {
    state.PauseTiming();
    benchmark::DoNotOptimize(experiment::SpansOver(run, kLongestRun - 5000, kLongestRun));
    state.ResumeTiming();
    for (const Range& column : columns) benchmark::DoNotOptimize(experiment::SpansOver(run, column.first, column.second));
  }
  state.SetLabel(view.name);
  state.counters["columns"] = static_cast<double>(columns.size());
}

// Chosen columns of the views after the longest run against a replay of the whole run: the
// generator stepped twenty times a toss, each entry worked out with the run's own arithmetic.
void BM_LongestRunAgainstReplay(benchmark::State& state) {
  std::uint32_t seed = 0;
  const experiment::RunState& run = LongestRun(&seed);
  std::vector<Range> chosen{{1, 282'563},           {100'001, 101'000},         {99'999, 100'003},
                            {268'435'000, 268'436'000}, {536'000'000, 536'001'000}, {kLongestRun - 3000, kLongestRun}};
  std::sort(chosen.begin(), chosen.end());
  for (auto _ : state) {
    std::vector<experiment::SeriesSpans> replayed(chosen.size());
    std::vector<bool> started(chosen.size(), false);
    std::array<std::int32_t, experiment::kCoins> counts{};
    for (std::int32_t n = 1; n <= kLongestRun; ++n) {
      for (int coin = 0; coin < experiment::kCoins; ++coin) {
        seed = seed * platform::kRandomMultiplier + platform::kRandomIncrement;
        counts[coin] += static_cast<std::int32_t>(coin == 0 ? 1 - (seed >> 31) : seed >> 31);
      }
      for (std::size_t r = 0; r < chosen.size(); ++r) {
        if (n < chosen[r].first || n > chosen[r].second) continue;
        const experiment::PercentagesAfter percentages(n);
        const experiment::Interval interval = experiment::FluctuationInterval(n);
        for (int s = 0; s < experiment::kCoins + 2; ++s) {
          const std::int32_t entry = s < experiment::kCoins ? experiment::Ordinate(percentages.Of(counts[s]))
                                     : s == experiment::kUpperBoundSpan ? experiment::Ordinate(interval.upper)
                                                                        : experiment::Ordinate(interval.lower);
          experiment::SeriesSpan& span = replayed[r][s];
          if (!started[r]) span = {entry, entry, entry, entry};
          span = {std::min(span.lowest, entry), std::max(span.highest, entry), span.first, entry};
        }
        started[r] = true;
      }
    }
    int mismatches = 0;
    for (std::size_t r = 0; r < chosen.size(); ++r) {
      if (experiment::SpansOver(run, chosen[r].first, chosen[r].second) != replayed[r]) ++mismatches;
    }
    state.counters["ranges_checked"] = static_cast<double>(chosen.size());
    if (mismatches > 0) state.SkipWithError((std::to_string(mismatches) + " ranges differ from the replay").c_str());
  }
}

BENCHMARK(BM_RunWithRanges)->Arg(10'000'000)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewSpans)->DenseRange(0, 3)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongestRunAgainstReplay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
