#include "experiment/toss_kernels.h"

#include <algorithm>
#include <array>
#include <cstddef>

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

// Processors with multiplications of 32-bit vector lanes, which the kernels below use.
#if defined(__x86_64__) || defined(__aarch64__) || defined(__wasm_simd128__)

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

[[gnu::target("avx2")]] std::uint32_t DrawInAvx2(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses,
                                                 bool& coin1One) {
  return DrawInLanes<8>(seed, ones, tosses, coin1One);
}

[[gnu::target("sse4.1")]] std::uint32_t DrawInSse41(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses,
                                                    bool& coin1One) {
  return DrawInLanes<4>(seed, ones, tosses, coin1One);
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

struct KernelList {
  std::array<TossKernel, 4> kernels{};
  std::size_t count = 0;

  void Add(const TossKernel& kernel) { kernels[count++] = kernel; }
};

KernelList KernelsOfThisProcessor() {
  KernelList list;
#if defined(__x86_64__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) list.Add({"AVX-512", 16, DrawInAvx512});
  if (__builtin_cpu_supports("avx2")) list.Add({"AVX2", 8, DrawInAvx2});
  if (__builtin_cpu_supports("sse4.1")) list.Add({"SSE4.1", 4, DrawInSse41});
#elif defined(__aarch64__)
  list.Add({"NEON", 4, DrawInFourLanes});
#elif defined(__wasm_simd128__)
  list.Add({"WebAssembly SIMD", 4, DrawInFourLanes});
#endif
  list.Add({"one by one", 1, DrawOneByOne});
  return list;
}

}  // namespace

std::span<const TossKernel> TossKernels() {
  static const KernelList list = KernelsOfThisProcessor();
  return {list.kernels.data(), list.count};
}

}  // namespace experiment
