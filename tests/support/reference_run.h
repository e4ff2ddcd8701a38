#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "experiment/run_state.h"

namespace test_support {

// An independent account of what a run must produce: the generator stepped by hand and every
// rounding done in integers (a tie going to the even neighbour), without the program's
// floating-point arithmetic.

// round(100 · count ÷ n), n ≥ 1.
std::int64_t RoundedPercent(std::int64_t count, std::int64_t n);

// round(100 ÷ √n), n ≥ 1: the half-width of the fluctuation interval in whole points.
std::int64_t RoundedHalfWidth(std::int64_t n);

// The integer part of 2√n, counted up: 100·c/n lies within 50 ± 100/√n exactly when |2c − n|
// is at most this.
std::int64_t IntervalReach(std::int64_t n);

struct ReferenceRun {
  // Coin 1's side per toss (index n − 1): true for PILE.
  std::vector<bool> coin1Pile;
  // Coin 1's PILE count after toss n (index n; entry 0 is 0).
  std::vector<std::int32_t> piles;
  // Each coin's count after toss n (index n): coin 1's PILE, the others' draws of 1.
  std::array<std::vector<std::int32_t>, experiment::kCoins> counts;
  // The series a run of `tosses` must leave, N + 1 entries each.
  std::array<std::vector<std::int32_t>, experiment::kCoins> courbe;
  std::vector<std::int32_t> enveloppe_haute;
  std::vector<std::int32_t> enveloppe_basse;
  // The generator's state once the run is over.
  std::uint32_t seedAfter = 0;
};

// A run of `tosses` from generator state `seed`: every toss draws coin 1 then coins 2 to 20,
// each draw being the top bit of the next state (state · 134775813 + 1 mod 2^32). Coin 1 is
// PILE on 0 and its curve counts PILE; the other coins' curves count their draws of 1.
ReferenceRun SimulateRun(std::uint32_t seed, std::int32_t tosses);

// The first generator state, counting up from 0, from which a run of `tosses` is `wanted`.
std::uint32_t FirstSeedWhere(std::int32_t tosses, const std::function<bool(const ReferenceRun&)>& wanted);

}  // namespace test_support
