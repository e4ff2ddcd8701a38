#include "experiment/coin_draws.h"

#include "platform/runtime/random.h"

namespace experiment {

bool DrawToss(std::uint32_t& seed, TossCounters& counters) {
  // The draws are made on a local state first: the counters, being integers too, might
  // otherwise be taken to share the state's memory and make every draw store it.
  std::uint32_t state = seed;
  std::array<std::int32_t, kCoins> draws;
  for (std::int32_t& draw : draws) draw = platform::RandomFrom(state, 2);
  seed = state;

  const bool pile = draws[0] == 0;
  ++(pile ? counters.piles : counters.faces);
  for (int k = 1; k < kCoins; ++k) counters.ones[k] += draws[k];
  return pile;
}

}  // namespace experiment
