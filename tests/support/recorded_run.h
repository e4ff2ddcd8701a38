#pragma once

#include <cstdint>

#include "experiment/run_state.h"
#include "platform/runtime/random.h"

namespace test_support {

// The run state after a run prepared for `prepared` tosses that made `made` of them from
// generator state `seed`, without a window.
inline void RecordRun(experiment::RunState& state, std::uint32_t seed, std::int32_t prepared,
                      std::int32_t made) {
  platform::RandSeed = seed;
  state.prepare_series(prepared);
  state.tosses.TossUpTo(made);
}

}  // namespace test_support
