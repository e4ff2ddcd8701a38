#pragma once

#include <cstdint>

namespace platform {

// State of the program's pseudo-random generator. It is 0 when the program starts and the program
// never seeds it, so every run draws the same tosses.
extern std::uint32_t RandSeed;

// Advances the state (state := state * 134775813 + 1, modulo 2^32) and returns the upper 32 bits of
// range * state, a value in 0..range-1 for range > 0.
std::int32_t Random(std::int32_t range);

// The same step on a state of the caller's, which replays the draws made from it.
inline std::int32_t RandomFrom(std::uint32_t& state, std::int32_t range) {
  state = state * 134775813u + 1u;
  const std::uint64_t product = static_cast<std::uint64_t>(static_cast<std::uint32_t>(range)) * state;
  return static_cast<std::int32_t>(product >> 32);
}

}  // namespace platform
