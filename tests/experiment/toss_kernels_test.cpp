#include "experiment/toss_kernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "experiment/coin_ranges.h"
#include "experiment/coin_walks.h"
#include "experiment/toss_draws.h"
#include "platform/runtime/random.h"

namespace {

using experiment::CoinCounts;
using experiment::CoinWalk;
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
// remainder), odd ones, a whole block of the record, and several blocks' worth with a
// remainder (a kernel that counts in narrow counters widens them on the way).
std::set<std::int32_t> LengthsFor(int lanes) {
  return {0, 1, lanes - 1, lanes, lanes + 1, 2 * lanes - 1, 2 * lanes, 2 * lanes + 3, 37, 101, 1023, 1024, 1025, 4099};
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

// Walks of coins as the generator stepped draw by draw makes them: the lowest of
// 200·x(j) − lowSlope·j and the highest of 200·x(j) − highSlope·j over j = 1 .. tosses, x(j)
// counting coin 1's draws of 0 and the other coins' draws of 1.
std::vector<CoinWalk> WalkedStepByStep(std::uint32_t seed, std::int32_t tosses, std::vector<CoinWalk> walks) {
  std::vector<std::int64_t> counted(walks.size(), 0);
  for (CoinWalk& walk : walks) {
    walk.lowest = INT32_MAX;
    walk.highest = INT32_MIN;
  }
  for (std::int32_t j = 1; j <= tosses; ++j) {
    std::array<bool, kCoins> one{};
    for (int k = 0; k < kCoins; ++k) {
      seed = seed * platform::kRandomMultiplier + platform::kRandomIncrement;
      one[k] = (seed >> 31) != 0;
    }
    for (std::size_t i = 0; i < walks.size(); ++i) {
      CoinWalk& walk = walks[i];
      counted[i] += walk.coin == 0 ? !one[0] : one[walk.coin];
      walk.lowest = static_cast<std::int32_t>(std::min<std::int64_t>(walk.lowest, 200 * counted[i] - std::int64_t{walk.lowSlope} * j));
      walk.highest = static_cast<std::int32_t>(std::max<std::int64_t>(walk.highest, 200 * counted[i] - std::int64_t{walk.highSlope} * j));
    }
  }
  return walks;
}

// Walks of one coin or of several, coin 1 (which counts its draws of 0) among them, along lines
// as the record draws them (2p ∓ 1 for p from 0 to 100) and steeper or flatter ones.
const std::vector<std::vector<CoinWalk>> kWalkSets{
    {{0, 99, 101}},
    {{19, 99, 101}},
    {{7, -1, 1}},
    {{0, 199, 201}, {3, 199, 201}},
    {{0, 0, 0}, {1, 300, -300}, {12, 97, 103}, {19, 1, 3}},
    [] {
      std::vector<CoinWalk> every;
      for (int k = 0; k < kCoins; ++k) every.push_back({k, 2 * (45 + k % 10) - 1, 2 * (45 + k % 10) + 1});
      return every;
    }(),
};

// Every kernel walks the coins as the generator stepped draw by draw, over lengths that leave
// tosses after its lanes' runs and fewer tosses than lanes, up to a whole block.
TEST(TossKernels, EachWalksCoinsAsTheGeneratorSteppedDrawByDraw) {
  for (const TossKernel& kernel : experiment::TossKernels()) {
    for (const std::uint32_t seed : kSeeds) {
      std::set<std::int32_t> lengths = LengthsFor(kernel.lanes);
      lengths.insert({2, 16 * kernel.lanes + 5, experiment::kRangeBlock - 1});
      for (const std::int32_t tosses : lengths) {
        if (tosses < 1 || tosses > experiment::kRangeBlock) continue;
        for (std::size_t set = 0; set < kWalkSets.size(); ++set) {
          SCOPED_TRACE(std::string(kernel.name) + ", seed " + std::to_string(seed) + ", " + std::to_string(tosses) +
                       " tosses, walks " + std::to_string(set));
          std::vector<CoinWalk> walks = kWalkSets[set];
          kernel.walk(seed, tosses, walks);
          const std::vector<CoinWalk> reference = WalkedStepByStep(seed, tosses, kWalkSets[set]);
          for (std::size_t i = 0; i < walks.size(); ++i) {
            EXPECT_EQ(walks[i].lowest, reference[i].lowest) << "coin " << walks[i].coin + 1;
            EXPECT_EQ(walks[i].highest, reference[i].highest) << "coin " << walks[i].coin + 1;
          }
        }
      }
    }
  }
}

}  // namespace
