#pragma once

#include <array>
#include <cstdint>

namespace experiment {

inline constexpr int kCoins = 20;

// What a run counts: coin 1's PILE and FACE, and the draws of 1 of coins 2 to 20 (ones[k] is
// coin k + 1's; ones[0] is not used).
struct TossCounters {
  std::int32_t piles = 0;
  std::int32_t faces = 0;
  std::array<std::int32_t, kCoins> ones{};
};

// One toss of the twenty coins, coin 1 first, drawn from the generator state `seed` (which it
// advances) and counted. Returns whether coin 1 fell on PILE (a draw of 0).
bool DrawToss(std::uint32_t& seed, TossCounters& counters);

}  // namespace experiment
