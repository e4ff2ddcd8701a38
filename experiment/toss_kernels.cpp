#include "experiment/toss_kernels.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>

namespace experiment {

namespace {

std::uint32_t DrawOneByOne(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses, bool& coin1One) {
  CoinCounts counts = ones;
  std::uint32_t coin1 = coin1One ? 1u : 0u;
  for (std::int32_t t = 0; t < tosses; ++t) {
    for (int k = 0; k < kCoins; ++k) counts[k] += static_cast<std::int32_t>(kTossJumps.Draw(k, seed));
    coin1 = kTossJumps.Draw(0, seed);
    seed = kTossJumps.After(seed);
  }
  ones = counts;
  coin1One = coin1 != 0;
  return seed;
}

constexpr std::int32_t kBelowEveryWalk = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kAboveEveryWalk = std::numeric_limits<std::int32_t>::max();

// `walk` taken on over `tosses` tosses from `seed`, from its lines' values `low` and `high`
// after the tosses before, its lowest and highest so far kept.
void WalkOn(std::uint32_t seed, std::int32_t tosses, CoinWalk& walk, std::int32_t low, std::int32_t high) {
  for (std::int32_t t = 0; t < tosses; ++t) {
    const std::int32_t counted = 200 * CountOf(walk.coin, static_cast<std::int32_t>(kTossJumps.Draw(walk.coin, seed)), 1);
    low += counted - walk.lowSlope;
    high += counted - walk.highSlope;
    walk.lowest = std::min(walk.lowest, low);
    walk.highest = std::max(walk.highest, high);
    seed = kTossJumps.After(seed);
  }
}

void WalkOneByOne(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks) {
  for (CoinWalk& walk : walks) {
    walk.lowest = kAboveEveryWalk;
    walk.highest = kBelowEveryWalk;
    WalkOn(seed, tosses, walk, 0, 0);
  }
}

// Processors with multiplications of 32-bit vector lanes, which the kernels below use.
#if defined(__x86_64__) || defined(__aarch64__) || defined(__wasm_simd128__)

// The generator's jump over `tosses` whole tosses, by squaring the jump of one.
platform::RandomJump TossesJump(std::int32_t tosses) {
  const auto then = [](platform::RandomJump first, platform::RandomJump second) {
    return platform::RandomJump{second.multiplier * first.multiplier,
                                second.multiplier * first.increment + second.increment};
  };
  platform::RandomJump jump;
  platform::RandomJump power{kTossJumps.multiplier[kCoins - 1], kTossJumps.increment[kCoins - 1]};
  for (; tosses > 0; tosses >>= 1) {
    if ((tosses & 1) != 0) jump = then(jump, power);
    power = then(power, power);
  }
  return jump;
}

// The jumps that start lane j at toss t + j of a group of `kLanes` tosses, and the one from a
// group to the next.
template <int kLanes>
struct LaneJumps {
  std::array<std::uint32_t, kLanes> multiplier{};
  std::array<std::uint32_t, kLanes> increment{};
  std::uint32_t groupMultiplier = 1;
  std::uint32_t groupIncrement = 0;
};

template <int kLanes>
constexpr LaneJumps<kLanes> MakeLaneJumps() {
  LaneJumps<kLanes> jumps;
  for (int j = 0; j < kLanes; ++j) {
    const platform::RandomJump jump = platform::RandomJumpOf(kCoins * j);
    jumps.multiplier[j] = jump.multiplier;
    jumps.increment[j] = jump.increment;
  }
  const platform::RandomJump group = platform::RandomJumpOf(kCoins * kLanes);
  jumps.groupMultiplier = group.multiplier;
  jumps.groupIncrement = group.increment;
  return jumps;
}

// `kLanes` 32-bit lanes of the compiler's generic vectors: the instructions they become are
// those of the function they are inlined into.
template <int kLanes>
struct Lanes {
  typedef std::uint32_t Vector __attribute__((vector_size(4 * kLanes)));
  typedef std::int32_t Signed __attribute__((vector_size(4 * kLanes)));
};

#endif

#if defined(__x86_64__) || defined(__aarch64__)

// The twenty draws' jumps, each in every lane.
template <int kLanes>
struct DrawVectors {
  typename Lanes<kLanes>::Vector multiplier[kCoins];
  typename Lanes<kLanes>::Vector increment[kCoins];
};

template <int kLanes>
constexpr DrawVectors<kLanes> MakeDrawVectors() {
  DrawVectors<kLanes> vectors{};
  for (int k = 0; k < kCoins; ++k) {
    vectors.multiplier[k] = typename Lanes<kLanes>::Vector{} + kTossJumps.multiplier[k];
    vectors.increment[k] = typename Lanes<kLanes>::Vector{} + kTossJumps.increment[k];
  }
  return vectors;
}

template <int kLanes>
constexpr DrawVectors<kLanes> kDrawVectors = MakeDrawVectors<kLanes>();

// `table`, its contents unknown to the optimiser. Twenty counters and the state take most
// vector registers, and the compiler, knowing the forty constants, would rebuild each in a
// register at every use (three instructions); unknown, each is read as the operand of its
// multiplication or addition, at no instruction's cost.
template <class Table>
[[gnu::always_inline]] inline const Table* Opaque(const Table* table) {
  asm("" : "+r"(table));
  return table;
}

// The tosses taken `kLanes` at a time, lane j making toss t + j of each group, with a counter
// of draws of 1 per coin and lane; the tosses left over are drawn one by one. Always inlined
// into a kernel, whose target it is compiled for: no copy of it is built for another target.
template <int kLanes>
[[gnu::always_inline]] inline std::uint32_t DrawInLanes(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses,
                                                         bool& coin1One) {
  using Vector = typename Lanes<kLanes>::Vector;
  constexpr LaneJumps<kLanes> jumps = MakeLaneJumps<kLanes>();
  const std::int32_t groups = tosses / kLanes;
  if (groups > 0) {
    Vector state;
    for (int j = 0; j < kLanes; ++j) state[j] = jumps.multiplier[j] * seed + jumps.increment[j];
    Vector counts[kCoins] = {};
    const DrawVectors<kLanes>& draws = *Opaque(&kDrawVectors<kLanes>);
    for (std::int32_t group = 1;; ++group) {
#pragma GCC unroll 20
      for (int k = 0; k < kCoins; ++k) counts[k] += (draws.multiplier[k] * state + draws.increment[k]) >> 31;
      if (group == groups) break;
      state = jumps.groupMultiplier * state + jumps.groupIncrement;
    }
    for (int k = 0; k < kCoins; ++k) {
      std::uint32_t sum = 0;
      for (int j = 0; j < kLanes; ++j) sum += counts[k][j];
      ones[k] += static_cast<std::int32_t>(sum);
    }
    const std::uint32_t lastToss = state[kLanes - 1];
    coin1One = kTossJumps.Draw(0, lastToss) != 0;
    seed = kTossJumps.After(lastToss);
  }
  return DrawOneByOne(seed, ones, tosses - groups * kLanes, coin1One);
}

#endif

#if defined(__x86_64__) || defined(__aarch64__) || defined(__wasm_simd128__)

// The walks with the tosses cut into `kLanes` runs of as many tosses, one per lane, each lane
// walking its run from zero with its lowest and highest; the lanes are then put one after the
// other, each going on from where the lanes before it left the walk, and the tosses left over
// (tosses mod kLanes) walked one by one. The states before the lanes' tosses are worked out
// once, for all the walks.
template <int kLanes>
[[gnu::always_inline]] inline void WalkInLanes(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks) {
  using Vector = typename Lanes<kLanes>::Vector;
  using Signed = typename Lanes<kLanes>::Signed;
  const std::int32_t steps = tosses / kLanes;
  if (steps == 0) {
    WalkOneByOne(seed, tosses, walks);
    return;
  }
  const platform::RandomJump laneJump = TossesJump(steps);
  Vector state;
  for (int j = 0; j < kLanes; ++j) {
    state[j] = seed;
    seed = laneJump.multiplier * seed + laneJump.increment;
  }
  Vector states[kRangeBlock / kLanes];
  for (std::int32_t t = 0; t < steps; ++t) {
    states[t] = state;
    state = kTossJumps.multiplier[kCoins - 1] * state + kTossJumps.increment[kCoins - 1];
  }
  for (CoinWalk& walk : walks) {
    // A toss adds `base` to 200·x, and `change` more at a draw of 1.
    const std::int32_t base = 200 * CountOf(walk.coin, 0, 1);
    const std::int32_t change = 200 * CountOf(walk.coin, 1, 1) - base;
    const std::uint32_t multiplier = kTossJumps.multiplier[walk.coin];
    const std::uint32_t increment = kTossJumps.increment[walk.coin];
    Signed low{};
    Signed high{};
    Signed lowest = Signed{} + kAboveEveryWalk;
    Signed highest = Signed{} + kBelowEveryWalk;
    for (std::int32_t t = 0; t < steps; ++t) {
      // Every bit set at a draw of 1: the top bit of the state, shifted with its sign.
      const Signed ones = reinterpret_cast<Signed>(multiplier * states[t] + increment) >> 31;
      const Signed counted = (ones & change) + base;
      low += counted - walk.lowSlope;
      high += counted - walk.highSlope;
      lowest = low < lowest ? low : lowest;
      highest = high > highest ? high : highest;
    }
    walk.lowest = kAboveEveryWalk;
    walk.highest = kBelowEveryWalk;
    std::int32_t lowAt = 0;
    std::int32_t highAt = 0;
    for (int j = 0; j < kLanes; ++j) {
      walk.lowest = std::min(walk.lowest, lowAt + lowest[j]);
      walk.highest = std::max(walk.highest, highAt + highest[j]);
      lowAt += low[j];
      highAt += high[j];
    }
    WalkOn(seed, tosses - steps * kLanes, walk, lowAt, highAt);
  }
}

#endif

#if defined(__wasm_simd128__)

// The tosses taken `kLanes` at a time as in DrawInLanes, but coin after coin: the states of a
// chunk of groups are made first, into a buffer, then each pair of coins counts its draws over
// all of them, its two jumps and two counters alone in registers. DrawInLanes keeps twenty
// counters and forty jumps live, more than the sixteen vector registers V8 has on x86-64
// (WebAssembly has no empty asm to hide the jumps from the optimiser, as Opaque does): in the
// page this form makes a run a fifth to a third faster.
template <int kLanes>
[[gnu::always_inline]] inline std::uint32_t DrawCoinAfterCoin(std::uint32_t seed, CoinCounts& ones,
                                                               std::int32_t tosses, bool& coin1One) {
  using Vector = typename Lanes<kLanes>::Vector;
  constexpr LaneJumps<kLanes> jumps = MakeLaneJumps<kLanes>();
  constexpr std::int32_t kChunk = 256;  // groups whose states are buffered at once: 4 KiB in four lanes
  constexpr int kCoinsTogether = 2;
  static_assert(kCoins % kCoinsTogether == 0);
  const std::int32_t groups = tosses / kLanes;
  if (groups > 0) {
    Vector state;
    for (int j = 0; j < kLanes; ++j) state[j] = jumps.multiplier[j] * seed + jumps.increment[j];
    Vector counts[kCoins] = {};
    Vector states[kChunk];
    std::int32_t chunk = 0;
    for (std::int32_t done = 0; done < groups; done += chunk) {
      chunk = std::min(groups - done, kChunk);
      for (std::int32_t g = 0; g < chunk; ++g) {
        states[g] = state;
        state = jumps.groupMultiplier * state + jumps.groupIncrement;
      }
      for (int k = 0; k < kCoins; k += kCoinsTogether) {
        Vector multiplier[kCoinsTogether];
        Vector increment[kCoinsTogether];
        Vector count[kCoinsTogether];
        for (int c = 0; c < kCoinsTogether; ++c) {
          multiplier[c] = Vector{} + kTossJumps.multiplier[k + c];
          increment[c] = Vector{} + kTossJumps.increment[k + c];
          count[c] = counts[k + c];
        }
        for (std::int32_t g = 0; g < chunk; ++g) {
          for (int c = 0; c < kCoinsTogether; ++c) count[c] += (multiplier[c] * states[g] + increment[c]) >> 31;
        }
        for (int c = 0; c < kCoinsTogether; ++c) counts[k + c] = count[c];
      }
    }
    for (int k = 0; k < kCoins; ++k) {
      std::uint32_t sum = 0;
      for (int j = 0; j < kLanes; ++j) sum += counts[k][j];
      ones[k] += static_cast<std::int32_t>(sum);
    }
    const std::uint32_t lastToss = states[chunk - 1][kLanes - 1];
    coin1One = kTossJumps.Draw(0, lastToss) != 0;
    seed = kTossJumps.After(lastToss);
  }
  return DrawOneByOne(seed, ones, tosses - groups * kLanes, coin1One);
}

#endif

#if defined(__x86_64__)

// One function per instruction set, each with its own copy of the lanes' code. The baseline
// of x86-64, SSE2, has no multiplication of 32-bit lanes: four lanes of it are no faster than
// the tosses one by one, which it keeps.
[[gnu::target("avx512f")]] std::uint32_t DrawInAvx512(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses,
                                                      bool& coin1One) {
  return DrawInLanes<16>(seed, ones, tosses, coin1One);
}

[[gnu::target("avx512f")]] void WalkInAvx512(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks) {
  WalkInLanes<16>(seed, tosses, walks);
}

[[gnu::target("avx2")]] std::uint32_t DrawInAvx2(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses,
                                                 bool& coin1One) {
  return DrawInLanes<8>(seed, ones, tosses, coin1One);
}

[[gnu::target("avx2")]] void WalkInAvx2(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks) {
  WalkInLanes<8>(seed, tosses, walks);
}

[[gnu::target("sse4.1")]] std::uint32_t DrawInSse41(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses,
                                                    bool& coin1One) {
  return DrawInLanes<4>(seed, ones, tosses, coin1One);
}

[[gnu::target("sse4.1")]] void WalkInSse41(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks) {
  WalkInLanes<4>(seed, tosses, walks);
}

#elif defined(__aarch64__)

// Every 64-bit ARM processor has NEON: four lanes of 128 bits, nothing to choose at run time.
std::uint32_t DrawInFourLanes(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses, bool& coin1One) {
  return DrawInLanes<4>(seed, ones, tosses, coin1One);
}

#elif defined(__wasm_simd128__)

// A page built for WebAssembly SIMD runs only where the browser has it: four lanes of 128 bits.
std::uint32_t DrawInFourLanes(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses, bool& coin1One) {
  return DrawCoinAfterCoin<4>(seed, ones, tosses, coin1One);
}

#endif

#if defined(__aarch64__) || defined(__wasm_simd128__)

void WalkInFourLanes(std::uint32_t seed, std::int32_t tosses, std::span<CoinWalk> walks) {
  WalkInLanes<4>(seed, tosses, walks);
}

#endif

struct KernelList {
  std::array<TossKernel, 4> kernels{};
  std::size_t count = 0;

  void Add(const TossKernel& kernel) { kernels[count++] = kernel; }
};

KernelList KernelsOfThisProcessor() {
  KernelList list;
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) list.Add({"AVX-512", 16, DrawInAvx512, WalkInAvx512});
  if (__builtin_cpu_supports("avx2")) list.Add({"AVX2", 8, DrawInAvx2, WalkInAvx2});
  if (__builtin_cpu_supports("sse4.1")) list.Add({"SSE4.1", 4, DrawInSse41, WalkInSse41});
#elif defined(__aarch64__)
  list.Add({"NEON", 4, DrawInFourLanes, WalkInFourLanes});
#elif defined(__wasm_simd128__)
  list.Add({"WebAssembly SIMD", 4, DrawInFourLanes, WalkInFourLanes});
#endif
  list.Add({"one by one", 1, DrawOneByOne, WalkOneByOne});
  return list;
}

}  // namespace

std::span<const TossKernel> TossKernels() {
  static const KernelList list = KernelsOfThisProcessor();
  return {list.kernels.data(), list.count};
}

}  // namespace experiment
