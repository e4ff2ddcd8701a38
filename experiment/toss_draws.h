#pragma once

#include <array>
#include <cstdint>

#include "platform/runtime/random.h"

namespace experiment {

inline constexpr int kCoins = 20;

// Draws of 1 per coin: ones[0] is coin 1's (its FACE), ones[19] coin 20's.
using CoinCounts = std::array<std::int32_t, kCoins>;

// The generator's state after each of a toss's twenty draws, as one jump each from the state
// before the toss: the twenty draws of a toss do not wait for one another.
struct TossJumps {
  std::array<std::uint32_t, kCoins> multiplier{};
  std::array<std::uint32_t, kCoins> increment{};

  // Coin `coin`'s draw (0 or 1) in the toss made from generator state `seed`.
  constexpr std::uint32_t Draw(int coin, std::uint32_t seed) const {
    return (multiplier[coin] * seed + increment[coin]) >> 31;
  }
  // The generator's state once the toss made from `seed` is over.
  constexpr std::uint32_t After(std::uint32_t seed) const {
    return multiplier[kCoins - 1] * seed + increment[kCoins - 1];
  }
};

constexpr TossJumps MakeTossJumps() {
  TossJumps jumps;
  for (int k = 0; k < kCoins; ++k) {
    const platform::RandomJump jump = platform::RandomJumpOf(k + 1);
    jumps.multiplier[k] = jump.multiplier;
    jumps.increment[k] = jump.increment;
  }
  return jumps;
}

inline constexpr TossJumps kTossJumps = MakeTossJumps();

// The generator's state and every coin's draws of 1 at some toss.
struct TossState {
  std::uint32_t seed = 0;
  CoinCounts ones{};
};

// `tosses` tosses from generator state `seed`: each coin's draw of 1 (the top bit of the
// state its draw leaves) counted in `ones`. Returns the state after the last draw; `coin1One`
// gets coin 1's last draw.
std::uint32_t DrawTosses(std::uint32_t seed, CoinCounts& ones, std::int32_t tosses, bool& coin1One);

// What coin `coin` counts after n tosses of which `ones` drew 1: coin 1 counts its PILE (its
// draws of 0), the others their draws of 1.
constexpr std::int32_t CountOf(int coin, std::int32_t ones, std::int32_t n) {
  return coin == 0 ? n - ones : ones;
}

}  // namespace experiment
