// The tosses of one block of the record drawn by each kernel this processor has, from the
// widest vector lanes to the tosses one by one: the time a toss takes in each.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "experiment/toss_kernels.h"

namespace {

constexpr std::int32_t kBlock = 1024;

void BM_DrawTosses(benchmark::State& state, experiment::DrawTossesFunction* draw) {
  experiment::CoinCounts ones{};
  std::uint32_t seed = 0;
  bool coin1One = false;
  for (auto _ : state) {
    seed = draw(seed, ones, kBlock, coin1One);
    benchmark::DoNotOptimize(seed);
  }
  benchmark::DoNotOptimize(ones);
  state.counters["ns_a_toss"] = benchmark::Counter(static_cast<double>(state.iterations()) * kBlock * 1e-9,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

[[maybe_unused]] const bool kRegistered = [] {
  for (const experiment::TossKernel& kernel : experiment::TossKernels()) {
    benchmark::RegisterBenchmark((std::string("BM_DrawTosses/") + kernel.name).c_str(), BM_DrawTosses, kernel.draw);
  }
  return true;
}();

}  // namespace
