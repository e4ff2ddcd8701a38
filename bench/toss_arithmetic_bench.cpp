// The arithmetic of one toss step: the 21 percentages of one toss count, the interval, the
// total and the ordinates and bar widths. Done by the program's own extended arithmetic, and
// on x86-64 by the x87 unit as well, for reference.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "experiment/run_state.h"
#include "experiment/toss_arithmetic.h"

#if defined(__x86_64__)
#include "tests/support/x87_reference.h"
#endif

namespace {

constexpr std::int32_t kTosses = 1000;

// The counters after each toss of a run of the program's generator, so that the benchmark
// measures the arithmetic only.
struct Counts {
  std::int32_t n;
  std::array<std::int32_t, experiment::kCoins + 1> counters;  // PILE, FACE, coins 2 to 20
};

std::vector<Counts> CountsOfARun() {
  std::vector<Counts> run;
  std::array<std::int32_t, experiment::kCoins + 1> counters{};
  std::uint32_t state = 0;
  for (std::int32_t n = 1; n <= kTosses; ++n) {
    for (int coin = 0; coin < experiment::kCoins; ++coin) {
      state = state * 134775813u + 1u;
      const bool one = (state >> 31) != 0;
      if (coin == 0) {
        ++counters[one ? 1 : 0];
      } else if (one) {
        ++counters[coin + 1];
      }
    }
    run.push_back({n, counters});
  }
  return run;
}

// The program's arithmetic, the division by n prepared once per toss.
struct Ours {
  using Percentages = experiment::PercentagesAfter;
  static experiment::Interval FluctuationInterval(std::int32_t n) {
    return experiment::FluctuationInterval(n);
  }
  static double Total(double first, double second) { return experiment::Total(first, second); }
};

// The same, each percentage dividing on its own.
struct OursUnprepared : Ours {
  class Percentages {
   public:
    explicit Percentages(std::int32_t n) : n_(n) {}
    double Of(std::int32_t count) const { return experiment::Percentage(count, n_); }

   private:
    std::int32_t n_;
  };
};

#if defined(__x86_64__)
struct X87 {
  class Percentages {
   public:
    explicit Percentages(std::int32_t n) : n_(n) {}
    double Of(std::int32_t count) const { return x87::Percentage(count, n_); }

   private:
    std::int32_t n_;
  };
  static experiment::Interval FluctuationInterval(std::int32_t n) { return x87::FluctuationInterval(n); }
  static double Total(double first, double second) { return x87::Total(first, second); }
};
#endif

template <typename Arithmetic>
void BM_TossArithmetic(benchmark::State& state) {
  const std::vector<Counts> run = CountsOfARun();
  std::array<std::int32_t, experiment::kCoins + 4> heights{};
  auto toss = run.begin();
  for (auto _ : state) {
    const std::int32_t n = toss->n;
    const auto& counters = toss->counters;
    const typename Arithmetic::Percentages percentages(n);
    const double pile = percentages.Of(counters[0]);
    const double face = percentages.Of(counters[1]);
    const experiment::Interval interval = Arithmetic::FluctuationInterval(n);
    heights[0] = experiment::Ordinate(interval.upper);
    heights[1] = experiment::Ordinate(interval.lower);
    heights[2] = experiment::BarWidth(pile);
    heights[3] = experiment::BarWidth(face);
    heights[4] = experiment::Ordinate(pile);
    for (int coin = 2; coin <= experiment::kCoins; ++coin) {
      heights[coin + 3] = experiment::Ordinate(percentages.Of(counters[coin]));
    }
    benchmark::DoNotOptimize(Arithmetic::Total(pile, face));
    benchmark::DoNotOptimize(heights);
    if (++toss == run.end()) toss = run.begin();
  }
}

BENCHMARK(BM_TossArithmetic<Ours>)->Name("BM_TossArithmetic/ours");
BENCHMARK(BM_TossArithmetic<OursUnprepared>)->Name("BM_TossArithmetic/ours_dividing_each_time");
#if defined(__x86_64__)
BENCHMARK(BM_TossArithmetic<X87>)->Name("BM_TossArithmetic/x87");
#endif

}  // namespace
