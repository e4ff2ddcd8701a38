#pragma once

#include <array>
#include <cstdint>

#include "experiment/run_state.h"

namespace experiment {

// What a run counts: coin 1's PILE and FACE, and the draws of 1 of coins 2 to 20 (ones[k] is
// coin k + 1's; ones[0] is not used).
struct TossCounters {
  std::int32_t piles = 0;
  std::int32_t faces = 0;
  std::array<std::int32_t, kCoins> ones{};
};

// What coin 1 shows after a toss.
struct Coin1Shown {
  bool pile = false;  // its latest side
  double pilePercentage = 0;
  double facePercentage = 0;
  double totalPercentage = 0;
  std::int32_t pileBarWidth = 0;
  std::int32_t faceBarWidth = 0;
};

// Toss n of a run, without the window: twenty draws counted, entry n of the 22 series stored
// (the series have it), and what coin 1 then shows.
Coin1Shown TossAndStore(std::int32_t n, TossCounters& counters, RunState& state);

}  // namespace experiment
