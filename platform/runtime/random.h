#pragma once

#include <cstdint>

namespace platform {

// State of the program's pseudo-random generator. It is 0 when the program starts and the program
// never seeds it, so every run draws the same tosses.
extern std::uint32_t RandSeed;

// Advances the state (state := state * 134775813 + 1, modulo 2^32) and returns the upper 32 bits of
// range * state, a value in 0..range-1 for range > 0.
std::int32_t Random(std::int32_t range);

}  // namespace platform
