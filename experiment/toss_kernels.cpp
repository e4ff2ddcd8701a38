#include "experiment/toss_kernels.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <limits>

#if defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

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

// A page built for WebAssembly SIMD runs only where the browser has it: four lanes of 128 bits,
// with no choice at run time.

// The sign bits of four vectors of draws, narrowed with signed saturation (which keeps each
// lane's sign) into the sixteen bytes of one vector: the first vector's four lanes in bytes 0
// to 3, the second's in bytes 4 to 7, and so on.
[[gnu::always_inline]] inline v128_t SignsOf(v128_t first, v128_t second, v128_t third, v128_t fourth) {
  return wasm_i8x16_narrow_i16x8(wasm_i16x8_narrow_i32x4(first, second), wasm_i16x8_narrow_i32x4(third, fourth));
}

// A zero the optimiser cannot see. Compared with a known zero, the bytes' signs would become
// a shift of bytes, which x86 lacks: V8 makes it of a shift of 16-bit lanes, a mask built
// anew at each use, and an and (five instructions where the comparison is one).
const volatile v128_t kUnseenZero{};

// The tosses in two halves of `steps` groups of four, each half in four lanes: at step g,
// lane j makes toss 4g + j of the first half and toss 4·steps + 4g + j of the second. Four
// coins at a time (a pass), each lane's state of each of the four coins goes from a group to
// the next by the same jump of 80 draws: eight vectors, each its own chain of multiplications,
// enough of them to hide a multiplication's latency, with the two jumps, the counter and a
// zero they fill twelve of the fifteen vector registers V8 allocates on x86-64. Nothing is
// loaded or stored in the loop. The eight vectors' signs are narrowed into two vectors of
// bytes whose negative bytes (draws of 1) are added as −1 to one vector of byte counters:
// five instructions per four vectors of draws where shifting and adding each takes eight.
// (Subtracted as −1, the comparisons' results would be turned by the optimiser into an and
// with 1 and an add: one instruction more for each.)
// A byte counts a coin's draws in one lane of both halves, two a step: the counters are
// widened into the pass's 32-bit counts every 127 steps, before one can wrap. The tosses
// left over (tosses mod 8) are drawn one by one. (Before, the states of a chunk of groups
// were buffered and each pair of coins counted over them with a shift and an add per vector:
// 3.7 to 4.3 ns a toss in Chromium, against 3.0 to 3.2 ns in this form.)
std::uint32_t DrawInTwoHalves(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses, bool& coin1One) {
  using Vector = Lanes<4>::Vector;
  constexpr LaneJumps<4> jumps = MakeLaneJumps<4>();
  constexpr std::int32_t kWidenEvery = 127;  // steps: two draws a step, 254 at most in a byte
  const std::int32_t steps = tosses / 8;
  if (steps > 0) {
    const v128_t zero = kUnseenZero;
    Vector first;
    for (int j = 0; j < 4; ++j) first[j] = jumps.multiplier[j] * seed + jumps.increment[j];
    const platform::RandomJump half = TossesJump(4 * steps);
    const Vector second = half.multiplier * first + half.increment;
    for (int k = 0; k < kCoins; k += 4) {
      Vector draw[8];
      for (int c = 0; c < 4; ++c) {
        draw[c] = kTossJumps.multiplier[k + c] * first + kTossJumps.increment[k + c];
        draw[4 + c] = kTossJumps.multiplier[k + c] * second + kTossJumps.increment[k + c];
      }
      v128_t counts = wasm_i32x4_splat(0);  // coin k + c's in lane c
      for (std::int32_t done = 0; done < steps; done += kWidenEvery) {
        const std::int32_t chunk = std::min(steps - done, kWidenEvery);
        v128_t minusOnes = wasm_i8x16_splat(0);
        for (std::int32_t g = 0; g < chunk; ++g) {
          const v128_t firstSigns = SignsOf(draw[0], draw[1], draw[2], draw[3]);
          const v128_t secondSigns = SignsOf(draw[4], draw[5], draw[6], draw[7]);
          minusOnes = wasm_i8x16_add(minusOnes,
                                     wasm_i8x16_add(wasm_i8x16_lt(firstSigns, zero), wasm_i8x16_lt(secondSigns, zero)));
          for (Vector& d : draw) d = jumps.groupMultiplier * d + jumps.groupIncrement;
        }
        const v128_t bytes = wasm_i8x16_sub(wasm_i8x16_splat(0), minusOnes);
        counts = wasm_i32x4_add(counts, wasm_u32x4_extadd_pairwise_u16x8(wasm_u16x8_extadd_pairwise_u8x16(bytes)));
      }
      for (int c = 0; c < 4; ++c) ones[k + c] += static_cast<std::int32_t>(reinterpret_cast<Vector>(counts)[c]);
    }
    const platform::RandomJump toLast = TossesJump(8 * steps - 1);
    const std::uint32_t lastToss = toLast.multiplier * seed + toLast.increment;
    coin1One = kTossJumps.Draw(0, lastToss) != 0;
    seed = kTossJumps.After(lastToss);
  }
  return DrawOneByOne(seed, ones, tosses - steps * 8, coin1One);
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
  list.Add({"WebAssembly SIMD", 4, DrawInTwoHalves, WalkInFourLanes});
#endif
  list.Add({"one by one", 1, DrawOneByOne, WalkOneByOne});
  return list;
}

}  // namespace

std::span<const TossKernel> TossKernels() {
  static const KernelList list = KernelsOfThisProcessor();
  return {list.kernels.data(), list.count};
}

namespace {

std::atomic<const TossKernel*> chosenKernel{nullptr};

}  // namespace

const TossKernel& KernelInUse() {
  const TossKernel* const chosen = chosenKernel.load(std::memory_order_relaxed);
  return chosen != nullptr ? *chosen : TossKernels().front();
}

void UseKernel(const TossKernel& kernel) {
  chosenKernel.store(&kernel, std::memory_order_relaxed);
}

}  // namespace experiment
