#pragma once

#include <cstdint>

#include "experiment/coin_draws.h"
#include "experiment/run_state.h"

namespace experiment {

// What coin 1 shows after a toss.
struct Coin1Shown {
  bool pile = false;  // its latest side
  double pilePercentage = 0;
  double facePercentage = 0;
  double totalPercentage = 0;
  std::int32_t pileBarWidth = 0;
  std::int32_t faceBarWidth = 0;
};

// Toss n of a run, without the window: twenty draws counted and recorded, entry n of the 22
// series stored (the series have it), and what coin 1 then shows.
Coin1Shown TossAndStore(std::int32_t n, TossCounters& counters, RunState& state);

}  // namespace experiment
