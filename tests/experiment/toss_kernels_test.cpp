#include "experiment/toss_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "experiment/toss_draws.h"
#include "platform/runtime/random.h"

namespace {

using experiment::CoinCounts;
using experiment::kCoins;
using experiment::TossKernel;

// What drawing `tosses` tosses leaves: the counts, the generator's state, coin 1's last draw.
struct Drawn {
  CoinCounts ones{};
  std::uint32_t seed = 0;
  bool coin1One = false;
};

// The generator stepped once per draw, twenty draws a toss, as the program's design has it.
Drawn DrawnStepByStep(std::uint32_t seed, const CoinCounts& ones, std::int32_t tosses, bool coin1One) {
  Drawn drawn{ones, seed, coin1One};
  for (std::int32_t t = 0; t < tosses; ++t) {
    for (int k = 0; k < kCoins; ++k) {
      drawn.seed = drawn.seed * platform::kRandomMultiplier + platform::kRandomIncrement;
      const bool one = (drawn.seed >> 31) != 0;
      drawn.ones[k] += one ? 1 : 0;
      if (k == 0) drawn.coin1One = one;
    }
  }
  return drawn;
}

Drawn DrawnBy(experiment::DrawTossesFunction* draw, std::uint32_t seed, const CoinCounts& ones,
              std::int32_t tosses, bool coin1One) {
  Drawn drawn{ones, seed, coin1One};
  drawn.seed = draw(seed, drawn.ones, tosses, drawn.coin1One);
  return drawn;
}

void ExpectSame(const Drawn& drawn, const Drawn& reference) {
  EXPECT_EQ(drawn.ones, reference.ones);
  EXPECT_EQ(drawn.seed, reference.seed);
  EXPECT_EQ(drawn.coin1One, reference.coin1One);
}

// Counts that do not start at zero, so that a kernel which overwrote them would show it.
CoinCounts EarlierCounts() {
  CoinCounts ones{};
  for (int k = 0; k < kCoins; ++k) ones[k] = 1000 * k + 7;
  return ones;
}

// Lengths around the kernel's lane count (none, fewer tosses than lanes, whole groups and a
// remainder), odd ones, and a whole block of the record.
std::set<std::int32_t> LengthsFor(int lanes) {
  return {0, 1, lanes - 1, lanes, lanes + 1, 2 * lanes - 1, 2 * lanes + 3, 37, 101, 1023, 1024, 1025};
}

const std::vector<std::uint32_t> kSeeds{0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0x9E3779B9u, 0xFFFFFFFFu};

// Every kernel this processor runs, the tosses one by one included, counts every coin, leaves
// the generator and coin 1's last draw as the generator stepped draw by draw.
TEST(TossKernels, EachDrawsAsTheGeneratorSteppedDrawByDraw) {
  for (const TossKernel& kernel : experiment::TossKernels()) {
    for (const std::uint32_t seed : kSeeds) {
      for (const std::int32_t tosses : LengthsFor(kernel.lanes)) {
        for (const bool coin1One : {false, true}) {
          SCOPED_TRACE(std::string(kernel.name) + ", seed " + std::to_string(seed) + ", " + std::to_string(tosses) +
                       " tosses, coin 1 last drew " + std::to_string(coin1One));
          ExpectSame(DrawnBy(kernel.draw, seed, EarlierCounts(), tosses, coin1One),
                     DrawnStepByStep(seed, EarlierCounts(), tosses, coin1One));
        }
      }
    }
  }
}

// A long stretch in one call (many groups in every lane) and the same in calls of uneven
// sizes, each going on from where the previous left the generator.
TEST(TossKernels, ALongStretchInOneCallOrManyCountsTheSame) {
  constexpr std::int32_t kTosses = 200'003;
  const Drawn reference = DrawnStepByStep(0x2545F491u, {}, kTosses, false);
  for (const TossKernel& kernel : experiment::TossKernels()) {
    SCOPED_TRACE(kernel.name);
    ExpectSame(DrawnBy(kernel.draw, 0x2545F491u, {}, kTosses, false), reference);

    Drawn inSteps{{}, 0x2545F491u, false};
    std::int32_t done = 0;
    for (std::int32_t step = 1; done < kTosses; step = step * 3 + 1) {
      const std::int32_t tosses = std::min(step, kTosses - done);
      inSteps.seed = kernel.draw(inSteps.seed, inSteps.ones, tosses, inSteps.coin1One);
      done += tosses;
    }
    ExpectSame(inSteps, reference);
  }
}

// The kernels go from the widest to the tosses one by one, and every width this processor has
// is among them; DrawTosses, which takes the widest, draws as the generator does.
TEST(TossKernels, EveryWidthOfThisProcessorWidestFirst) {
  const auto kernels = experiment::TossKernels();
  ASSERT_FALSE(kernels.empty());
  EXPECT_EQ(kernels.back().lanes, 1);
  for (std::size_t i = 1; i < kernels.size(); ++i) EXPECT_GT(kernels[i - 1].lanes, kernels[i].lanes) << i;
  std::set<int> widths;
  for (const TossKernel& kernel : kernels) widths.insert(kernel.lanes);
#if defined(__x86_64__)
  __builtin_cpu_init();
  EXPECT_EQ(widths.count(16), __builtin_cpu_supports("avx512f") ? 1u : 0u);
  EXPECT_EQ(widths.count(8), __builtin_cpu_supports("avx2") ? 1u : 0u);
  EXPECT_EQ(widths.count(4), __builtin_cpu_supports("sse4.1") ? 1u : 0u);
#elif defined(__aarch64__) || defined(__wasm_simd128__)
  EXPECT_EQ(widths, (std::set<int>{4, 1}));
#else
  EXPECT_EQ(widths, std::set<int>{1});
#endif
  for (const std::int32_t tosses : {0, 1, 15, 16, 17, 1024}) {
    SCOPED_TRACE(tosses);
    ExpectSame(DrawnBy(experiment::DrawTosses, 0x9E3779B9u, EarlierCounts(), tosses, true),
               DrawnStepByStep(0x9E3779B9u, EarlierCounts(), tosses, true));
  }
}

}  // namespace
